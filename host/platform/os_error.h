// Errors of the operating system, kept as errno values.
#pragma once

#include <string>

#include "platform/result.h"

namespace velmora {

// The system's own message for the error, in the user's language, followed by its code:
// "No such file or directory (os error 2)".
std::string osErrorText(OsError error);

// The error the last failed system call left behind.
OsError lastOsError();

// Whether the error says that the entry asked for does not exist.
bool isNotFound(OsError error);

}  // namespace velmora
