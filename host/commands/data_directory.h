// Where the program's data lives, and the paths inside it.
#pragma once

#include <filesystem>
#include <string>

#include "platform/result.h"

namespace velmora {

// Where the program's data lives: the folder "data" beside the executable, holding the document file,
// the task folders under "Taches" and the exports under "Exports".
inline constexpr const char* dataFolderName = "data";
inline constexpr const char* taskFoldersName = "Taches";
inline constexpr const char* exportsFolderName = "Exports";

// Where the data directory is, without creating anything. `executableFolder` as below.
Result<std::filesystem::path, std::string> locateDataDir(const std::filesystem::path& executableFolder = {});

// Finds the data directory and makes sure it and its "Taches" folder exist. Looked up afresh on every call, so
// a folder removed while the program runs comes back. `executableFolder` replaces the running executable's
// folder when not empty (tests).
Result<std::filesystem::path, std::string> resolveDataDir(const std::filesystem::path& executableFolder = {});

// The path as text for the page.
std::string displayPath(const std::filesystem::path& path);

}  // namespace velmora
