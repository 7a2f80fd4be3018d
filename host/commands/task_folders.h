// Task folders: checked task paths and the folder operations on them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_manager.h"
#include "platform/result.h"

namespace velmora {

// The task IDs from the top-level ancestor down to the task; its folder nests one level per ID under "Taches".
using TaskPath = std::vector<std::string>;

// 1 to 32 ASCII letters and digits, so that an ID is always exactly one folder name inside "Taches".
bool isValidTaskId(std::string_view id);

// The task's folder; creates nothing beyond the data directory.
Result<std::filesystem::path, std::string> resolveTaskDir(const std::filesystem::path& executableFolder,
                                                          const TaskPath& taskPath);

Status<std::string> createTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& taskPath);

// Moves a task's folder, with its sub-task folders and the user's files, to the task's new place in the tree.
// A task that had no folder gets an empty one there; a target that already holds something is never replaced.
Status<std::string> moveTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& from,
                                   const TaskPath& to);

// Creates the task's folder when missing, then opens it in the file manager.
Status<std::string> openTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& taskPath,
                                   FileManager& fileManager);

// Opens a folder in the file manager; shared by the commands that show a folder.
Status<std::string> openInFileManager(FileManager& fileManager, const std::filesystem::path& folder);

}  // namespace velmora
