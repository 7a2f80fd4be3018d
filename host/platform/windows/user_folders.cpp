// The user's local application data folder.
#include "platform/user_folders.h"

#include <io.h>

#include <cstdlib>

namespace velmora {

// Takes the folder from the LOCALAPPDATA environment variable, and separately probes whether a
// folder accepts writing.
std::optional<std::filesystem::path> userDataFolder() {
  const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') return std::nullopt;
  std::filesystem::path folder(local);
  // A relative value would change meaning with the current folder, so it counts as unset.
  if (!folder.is_absolute()) return std::nullopt;
  return folder;
}

bool canWriteIn(const std::filesystem::path& folder) { return _waccess(folder.c_str(), 2) == 0; }

}  // namespace velmora
