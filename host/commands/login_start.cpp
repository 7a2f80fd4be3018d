// Starting the program at login: the entry read, written and removed.
#include "commands/login_start.h"

#include "platform/executable.h"
#include "platform/login_entry.h"
#include "platform/os_error.h"

namespace velmora {

bool autostartEnabled() { return login::entryExists(); }

Status<std::string> setAutostart(bool enabled) {
  if (!enabled) {
    if (!login::entryExists()) return done;
    // An entry left in place would still start the program: say so rather than report success.
    if (auto removed = login::removeEntry(); !removed) return fail(osErrorText(removed.error()));
    return done;
  }
  auto executable = runningExecutablePath();
  if (!executable) return fail(osErrorText(executable.error()));
  if (!login::writeEntry(*executable)) return fail(std::string("Impossible d'activer le démarrage automatique"));
  return done;
}

}  // namespace velmora
