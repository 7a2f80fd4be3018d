// The system's message for an errno value.
#include "platform/os_error.h"

#include <cerrno>
#include <cstring>

namespace velmora {

std::string osErrorText(OsError error) {
  char buffer[256];
  // The GNU strerror_r answers a pointer to the message, which need not be the buffer.
  std::string message = strerror_r(error.code, buffer, sizeof buffer);
  while (!message.empty() && std::strchr(" \t\r\n", message.back()) != nullptr) message.pop_back();
  return message + " (os error " + std::to_string(error.code) + ")";
}

OsError lastOsError() { return {errno}; }

bool isNotFound(OsError error) { return error.code == ENOENT; }

}  // namespace velmora
