// The desktop entry that starts the program at login.
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

// The value of an Exec key that runs `executable` with "--autostart", the path quoted and escaped so that any
// file name reaches the program unchanged, as written in the desktop entry file.
std::string autostartExecValue(const std::filesystem::path& executable);

// The whole desktop entry file that starts the program hidden at login.
std::string autostartDesktopEntry(const std::filesystem::path& executable);

}  // namespace velmora
