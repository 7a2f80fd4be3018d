// Starting a program detached from this process, never waited for.
#pragma once

#include <string>
#include <vector>

#include "platform/result.h"

namespace velmora {

// Starts a program in a session of its own and returns at once: the program is found on PATH, runs as a
// grandchild that the init process adopts, and leaves no zombie behind. Fails only when it cannot be started.
Status<> spawnDetached(const std::vector<std::string>& commandLine);

}  // namespace velmora
