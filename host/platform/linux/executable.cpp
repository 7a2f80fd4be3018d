// The program file of this process, read from /proc.
#include "platform/executable.h"

#include <unistd.h>

#include <string>

#include "platform/os_error.h"

namespace velmora {

Result<std::filesystem::path> runningExecutablePath() {
  std::string target(256, '\0');
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", target.data(), target.size());
    if (length < 0) return fail(lastOsError());
    // A link as long as the buffer may have been cut short: try again with more room.
    if (static_cast<size_t>(length) < target.size()) {
      target.resize(static_cast<size_t>(length));
      return std::filesystem::path(target);
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace velmora
