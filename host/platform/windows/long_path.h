// Paths as the Windows file calls and other programs take them.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::windows {

// The full path as the system calls take it. Beyond 247 characters it takes the form that lifts their length
// limit, "\\?\C:\..." or "\\?\UNC\server\share\..."; the system takes such names literally, so the path is
// first made absolute, its separators made backslashes, "." and ".." resolved and a trailing separator removed.
std::wstring longPath(const std::filesystem::path& path);

// The full path as people and other programs read it: absolute, with backslashes, without the "\\?\" form.
std::wstring plainPath(const std::filesystem::path& path);

}  // namespace velmora::windows
