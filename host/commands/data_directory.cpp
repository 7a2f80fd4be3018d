// The data folder beside the executable and the files it holds.
#include "commands/data_directory.h"

#include "commands/utf8.h"
#include "platform/executable.h"
#include "platform/file_system.h"
#include "platform/os_error.h"
#include "platform/path_text.h"

namespace velmora {
namespace {

Result<std::filesystem::path, std::string> runningExecutableFolder() {
  auto executable = runningExecutablePath();
  if (!executable) return fail(osErrorText(executable.error()));
  std::filesystem::path folder = executable->parent_path();
  if (folder.empty()) return fail(std::string("Dossier de l'exécutable introuvable"));
  return folder;
}

}  // namespace

Result<std::filesystem::path, std::string> locateDataDir(const std::filesystem::path& executableFolder) {
  auto folder = executableFolder.empty() ? runningExecutableFolder() : executableFolder;
  if (!folder) return folder;
  return *folder / dataFolderName;
}

Result<std::filesystem::path, std::string> resolveDataDir(const std::filesystem::path& executableFolder) {
  auto located = locateDataDir(executableFolder);
  if (!located) return located;
  const std::filesystem::path& dataDir = *located;
  if (auto created = fs::createFolders(dataDir / taskFoldersName); !created) {
    return fail("Impossible de créer " + displayPath(dataDir) + " : " + osErrorText(created.error()));
  }
  return dataDir;
}

std::string displayPath(const std::filesystem::path& path) { return toDisplayText(pathText(path)); }

}  // namespace velmora
