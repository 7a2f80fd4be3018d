// The data folder beside the executable and the files it holds.
#include "commands/data_directory.h"

#include "commands/utf8.h"
#include "platform/executable.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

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

Result<std::filesystem::path, std::string> resolveDataDir(const std::filesystem::path& executableFolder) {
  auto folder = executableFolder.empty() ? runningExecutableFolder() : executableFolder;
  if (!folder) return folder;
  std::filesystem::path dataDir = *folder / dataFolderName;
  if (auto created = fs::createFolders(dataDir / taskFoldersName); !created) {
    return fail("Impossible de créer " + displayPath(dataDir) + " : " + osErrorText(created.error()));
  }
  return dataDir;
}

std::string displayPath(const std::filesystem::path& path) { return toDisplayText(path.native()); }

}  // namespace velmora
