// Where the data folder is, and making it.
#include "commands/data_directory.h"

#include "commands/utf8.h"
#include "platform/executable.h"
#include "platform/file_system.h"
#include "platform/os_error.h"
#include "platform/path_text.h"
#include "platform/user_folders.h"

namespace velmora {
namespace {

// Gives the folder as an absolute base or a message for the user, so callers never see the raw
// system error.
Result<std::filesystem::path, std::string> runningExecutableFolder() {
  auto executable = runningExecutablePath();
  if (!executable) return fail(osErrorText(executable.error()));
  std::filesystem::path folder = executable->parent_path();
  // An empty folder would make "data" a relative path, which would follow the current directory
  // instead of the executable.
  if (folder.empty()) return fail(std::string("Dossier de l'exécutable introuvable"));
  return folder;
}

bool isInstalled(const std::filesystem::path& executableFolder) {
  return fs::exists(executableFolder / installedMarkerName);
}

bool isWritableFolder(const std::filesystem::path& folder) {
  std::error_code unreadable;
  // The error_code overload reports a missing or unreadable folder as false instead of throwing,
  // and the write test runs only on an existing directory.
  return std::filesystem::is_directory(folder, unreadable) && canWriteIn(folder);
}

}  // namespace

Result<std::filesystem::path, std::string> locateDataDir(const std::filesystem::path& executableFolder) {
  // Only an empty argument asks the system for the executable.
  auto folder = executableFolder.empty() ? runningExecutableFolder() : executableFolder;
  if (!folder) return folder;
  std::filesystem::path beside = *folder / dataFolderName;
  // Without the marker the answer is "data" beside the executable, even if it is missing or
  // read-only; with the marker, only a writable "data" wins over the user's folder.
  if (!isInstalled(*folder) || isWritableFolder(beside)) return beside;
  auto userData = userDataFolder();
  if (!userData) return fail(std::string("Dossier personnel introuvable"));
  return *userData / userDataFolderName;
}

Result<std::filesystem::path, std::string> resolveDataDir(const std::filesystem::path& executableFolder) {
  auto located = locateDataDir(executableFolder);
  if (!located) return located;
  const std::filesystem::path& dataDir = *located;
  // Creating the nested folder creates the data directory on the way, so one call covers both.
  if (auto created = fs::createFolders(dataDir / taskFoldersName); !created) {
    return fail("Impossible de créer " + displayPath(dataDir) + " : " + osErrorText(created.error()));
  }
  return dataDir;
}

std::string displayPath(const std::filesystem::path& path) { return toDisplayText(pathText(path)); }

}  // namespace velmora
