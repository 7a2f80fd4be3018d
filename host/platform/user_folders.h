// The folders the system sets aside for each user's data.
#pragma once

#include <filesystem>
#include <optional>

namespace velmora {

// Where this user's programs keep their data: $XDG_DATA_HOME, or ~/.local/share when it is unset (or not an
// absolute path, which the XDG rules say to ignore); %LOCALAPPDATA% on Windows. None without a home folder.
std::optional<std::filesystem::path> userDataFolder();

// Whether this process may create and remove entries in an existing folder.
bool canWriteIn(const std::filesystem::path& folder);

}  // namespace velmora
