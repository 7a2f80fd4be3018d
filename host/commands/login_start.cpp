#include "commands/login_start.h"

#include "platform/executable.h"
#include "platform/login_entry.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// A tool that could not be started says why; a refusal gets the command's own text, or the system's reason when
// there is one.
std::string failureText(const login::EntryFailure& failure, const char* refusedText) {
  if (!failure.toolStarted || failure.reason) return osErrorText(failure.reason.value_or(OsError{}));
  return refusedText;
}

}  // namespace

bool autostartEnabled() { return login::entryExists(); }

Status<std::string> setAutostart(bool enabled) {
  if (!enabled) {
    if (!login::entryExists()) return done;
    // An entry left in place would still start the program: say so rather than report success.
    if (auto removed = login::removeEntry(); !removed) {
      return fail(failureText(removed.error(), "Impossible de désactiver le démarrage automatique"));
    }
    return done;
  }
  auto executable = runningExecutablePath();
  if (!executable) return fail(osErrorText(executable.error()));
  if (auto written = login::writeEntry(*executable); !written) {
    const login::EntryFailure& failure = written.error();
    if (!failure.toolStarted) return fail(osErrorText(failure.reason.value_or(OsError{})));
    return fail(std::string("Impossible d'activer le démarrage automatique"));
  }
  return done;
}

}  // namespace velmora
