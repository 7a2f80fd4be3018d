// The running executable's path on Windows, from the main module's file name.
#include "platform/executable.h"

#include <windows.h>

#include <string>

#include "platform/os_error.h"

namespace velmora {

Result<std::filesystem::path> runningExecutablePath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return fail(lastOsError());
    // A name that fills the buffer was cut short: try again with more room.
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace velmora
