// The entry that starts the program at login.
#pragma once

#include <filesystem>

#include "platform/result.h"

// The entry that makes the desktop session start the program at login, with the argument "--autostart".
// The entry itself is the only record: nothing else remembers whether login start is on.
namespace velmora::login {

// Whether an entry exists, whichever copy of the program it starts.
bool entryExists();

// Writes the entry for `executable`, replacing any earlier one.
Status<> writeEntry(const std::filesystem::path& executable);

// Removes the entry; removing an absent entry is no error.
Status<> removeEntry();

}  // namespace velmora::login
