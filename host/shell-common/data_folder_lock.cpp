// Taking the data folder's lock at start.
#include "shell-common/data_folder_lock.h"

#include <cstdio>
#include <string>

#include "commands/data_directory.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

void reportUnlocked(const std::string& reason) {
  std::fprintf(stderr, "Velmora : dossier de données sans verrou : %s\n", reason.c_str());
}

}  // namespace

DataFolderClaim claimDataFolder() {
  auto dataDir = locateDataDir();
  if (!dataDir) {
    reportUnlocked(dataDir.error());
    return {};
  }
  // An existing folder is left as it is: a folder someone else works in must not change.
  if (auto created = fs::createFolders(*dataDir); !created) {
    reportUnlocked(osErrorText(created.error()));
    return {};
  }
  auto lock = FolderLock::take(*dataDir);
  if (lock) return {std::move(*lock), false};
  if (lock.error().heldElsewhere) return {std::nullopt, true};
  reportUnlocked(osErrorText(lock.error().error));
  return {};
}

}  // namespace velmora
