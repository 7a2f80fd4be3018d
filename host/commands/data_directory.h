// Where the program's data lives, and the paths inside it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace velmora {

// Where the program's data lives. A copy run from where it was built or unpacked keeps it in the folder "data"
// beside its executable (portable). An installed copy, whose executable has the marker below beside it, keeps
// each user's data in "velmora" under the user's data folder ($XDG_DATA_HOME), unless a "data" folder it may
// write in is already beside the executable: that one stays in use, so nobody's data moves under them.
// Either holds the document file, the task folders under "Taches" and the exports under "Exports".
inline constexpr const char* dataFolderName = "data";
inline constexpr const char* userDataFolderName = "velmora";
inline constexpr const char* taskFoldersName = "Taches";
inline constexpr const char* exportsFolderName = "Exports";

// Written beside the executable by the install step, and nowhere else: a build or an unpacked copy lacks it.
inline constexpr const char* installedMarkerName = "installed";

// Where the data directory is, without creating anything. `executableFolder` as below.
Result<std::filesystem::path, std::string> locateDataDir(const std::filesystem::path& executableFolder = {});

// Finds the data directory and makes sure it and its "Taches" folder exist. Looked up afresh on every call, so
// a folder removed while the program runs comes back. `executableFolder` replaces the running executable's
// folder when not empty (tests).
Result<std::filesystem::path, std::string> resolveDataDir(const std::filesystem::path& executableFolder = {});

// The path as text for the page.
std::string displayPath(const std::filesystem::path& path);

}  // namespace velmora
