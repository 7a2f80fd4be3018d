// Starting the program at login: the entry read, written and removed.
#include "commands/login_start.h"

#include "platform/executable.h"
#include "platform/login_entry.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

std::string reasonText(const login::EntryFailure& failure) { return osErrorText(failure.reason.value_or(OsError{})); }

}  // namespace

bool autostartEnabled() { return login::entryExists(); }

Status<std::string> setAutostart(bool enabled) {
  if (!enabled) {
    if (!login::entryExists()) return done;
    // An entry left in place would still start the program: say so rather than report success, with the system's
    // reason where there is one.
    if (auto removed = login::removeEntry(); !removed) {
      const login::EntryFailure& failure = removed.error();
      if (!failure.toolStarted || failure.reason) return fail(reasonText(failure));
      return fail(std::string("Impossible de désactiver le démarrage automatique"));
    }
    return done;
  }
  auto executable = runningExecutablePath();
  if (!executable) return fail(osErrorText(executable.error()));
  if (auto written = login::writeEntry(*executable); !written) {
    // A tool that could not be started says why; a refused entry is the command's own text.
    if (!written.error().toolStarted) return fail(reasonText(written.error()));
    return fail(std::string("Impossible d'activer le démarrage automatique"));
  }
  return done;
}

}  // namespace velmora
