// Taking the data folder's lock at start.
#include "shell-common/data_folder_lock.h"

#include <cstdio>
#include <string>

#include "commands/data_directory.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

DataFolderClaim unlocked(const std::string& reason) {
  std::fprintf(stderr, "Velmora : dossier de données sans verrou : %s\n", reason.c_str());
  return {
      std::nullopt, false,
      "Verrou du dossier de données impossible : " + reason + ". Un autre Velmora pourrait y écrire en même temps."};
}

}  // namespace

DataFolderClaim claimDataFolder() {
  auto dataDir = locateDataDir();
  if (!dataDir) return unlocked(dataDir.error());
  // An existing folder is left as it is: a folder someone else works in must not change.
  if (auto created = fs::createFolders(*dataDir); !created) return unlocked(osErrorText(created.error()));
  auto lock = FolderLock::take(*dataDir);
  if (lock) return {std::move(*lock), false, std::nullopt};
  if (lock.error().heldElsewhere) return {std::nullopt, true, std::nullopt};
  return unlocked(osErrorText(lock.error().error));
}

}  // namespace velmora
