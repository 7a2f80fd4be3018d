// The user's data folder from the XDG variables.
#include "platform/user_folders.h"

#include <unistd.h>

#include <cstdlib>

namespace velmora {

std::optional<std::filesystem::path> userDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && data[0] == '/') return std::filesystem::path(data);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::filesystem::path(home) / ".local" / "share";
  return std::nullopt;
}

bool canWriteIn(const std::filesystem::path& folder) {
  // The real user's rights, as the files it makes will be its own; a read-only mount says no even to root.
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace velmora
