// The program file this process runs.
#pragma once

#include <filesystem>

#include "platform/result.h"

namespace velmora {

// The full path of the program file this process runs.
Result<std::filesystem::path> runningExecutablePath();

}  // namespace velmora
