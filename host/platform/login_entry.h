// The entry that starts the program at login.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/result.h"

// The entry that makes the desktop session start the program at login, with the argument "--autostart".
// The entry itself is the only record: nothing else remembers whether login start is on.
namespace velmora::login {

// Why a change to the entry did not happen.
struct EntryFailure {
  // False when the tool that changes the entry could not even be started; `reason` then says why.
  bool toolStarted = true;
  // The system's reason for a refused change, where it gives one (a tool's exit code gives none).
  std::optional<OsError> reason;
};

// Whether an entry exists, whichever copy of the program it starts.
bool entryExists();

// Writes the entry for `executable`, replacing any earlier one.
Status<EntryFailure> writeEntry(const std::filesystem::path& executable);

// Removes the entry; removing an absent entry is no error.
Status<EntryFailure> removeEntry();

}  // namespace velmora::login
