// The folder of each task under "Taches": created, moved and opened.
#include "commands/task_folders.h"

#include <algorithm>

#include "commands/data_directory.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// The ranges are spelled out so that the answer does not depend on the locale, and the bytes of a
// letter such as "é" are refused.
bool isAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

Failure<std::string> osFailure(OsError error) { return fail(osErrorText(error)); }

// The target is replaced by the source only when it is an empty folder; anything in it stays and the move fails.
Status<std::string> clearEmptyTarget(const std::filesystem::path& target) {
  if (!fs::exists(target)) return done;
  auto empty = fs::folderIsEmpty(target);
  // A folder that cannot be listed is treated like a full one: it is left alone, and the rename
  // that follows gives the error.
  if (!empty || !*empty) return done;
  if (auto removed = fs::removeEmptyFolder(target); !removed) return osFailure(removed.error());
  return done;
}

}  // namespace

bool isValidTaskId(std::string_view id) {
  return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), isAsciiLetterOrDigit);
}

Result<std::filesystem::path, std::string> resolveTaskDir(const std::filesystem::path& executableFolder,
                                                          const TaskPath& taskPath) {
  // Without an ID the loop below would add nothing and the result would be "Taches" itself, so a
  // move or an opening would act on the folder of all tasks.
  if (taskPath.empty()) return fail(std::string("Chemin de tâche vide"));
  auto dataDir = resolveDataDir(executableFolder);
  if (!dataDir) return dataDir;
  std::filesystem::path folder = *dataDir / taskFoldersName;
  for (const std::string& id : taskPath) {
    // Each ID is checked before it is appended: ".." would climb out of "Taches", and an absolute
    // path would replace everything before it. The IDs "A1" and "B2" give "Taches/A1/B2".
    if (!isValidTaskId(id)) return fail("ID de tâche invalide : " + id);
    folder /= id;
  }
  return folder;
}

Status<std::string> createTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& taskPath) {
  auto folder = resolveTaskDir(executableFolder, taskPath);
  if (!folder) return fail(folder.error());
  if (auto created = fs::createFolders(*folder); !created) return osFailure(created.error());
  return done;
}

Status<std::string> moveTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& from,
                                   const TaskPath& to) {
  auto source = resolveTaskDir(executableFolder, from);
  if (!source) return fail(source.error());
  auto target = resolveTaskDir(executableFolder, to);
  if (!target) return fail(target.error());
  // This must come before the target is cleared: an empty folder moved onto itself would be
  // removed as the target, and the rename would then find no source.
  if (*source == *target) return done;

  // A rename does not create the folders above its target: moving "A1" to "B2/A1" needs
  // "Taches/B2" to exist first.
  if (auto parent = fs::createFolders(target->parent_path()); !parent) return osFailure(parent.error());
  if (!fs::exists(*source)) {
    if (auto created = fs::createFolders(*target); !created) return osFailure(created.error());
    return done;
  }
  if (auto cleared = clearEmptyTarget(*target); !cleared) return cleared;
  // One rename carries the whole subtree, so the sub-task folders need no move of their own.
  if (auto moved = fs::renameReplacing(*source, *target); !moved) {
    return fail("Déplacement du dossier impossible (un fichier est-il ouvert ?) : " + osErrorText(moved.error()));
  }
  return done;
}

Status<std::string> openTaskFolder(const std::filesystem::path& executableFolder, const TaskPath& taskPath,
                                   FileManager& fileManager) {
  auto folder = resolveTaskDir(executableFolder, taskPath);
  if (!folder) return fail(folder.error());
  if (auto created = fs::createFolders(*folder); !created) return osFailure(created.error());
  return openInFileManager(fileManager, *folder);
}

Status<std::string> openInFileManager(FileManager& fileManager, const std::filesystem::path& folder) {
  if (auto opened = fileManager.openFolder(folder); !opened) {
    // The file manager's error is already text, so it is appended as it stands, unlike the system
    // errors above.
    return fail("Impossible d'ouvrir l'explorateur : " + opened.error());
  }
  return done;
}

}  // namespace velmora
