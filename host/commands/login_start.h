// Whether the program starts at login, and changing it.
#pragma once

#include <string>

#include "platform/result.h"

namespace velmora {

// Whether the program starts at login. Never fails: an entry that cannot be read counts as absent.
bool autostartEnabled();

// Turns login start on for the running executable (writing the entry again each time, so that a moved program
// is found at its new place) or off.
Status<std::string> setAutostart(bool enabled);

}  // namespace velmora
