// The system's message for a Windows error code.
#include "platform/os_error.h"

#include <windows.h>

#include "platform/windows/wide_text.h"

namespace velmora {
namespace {

// The system's message for the code in the user's display language, or nothing when it has none.
std::wstring systemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : std::wstring();
  LocalFree(buffer);
  while (!message.empty() &&
         (message.back() == L' ' || message.back() == L'\t' || message.back() == L'\r' || message.back() == L'\n')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::string osErrorText(OsError error) {
  std::wstring message = systemMessage(static_cast<DWORD>(error.code));
  std::string text = message.empty() ? std::string("Erreur système inconnue") : windows::narrow(message);
  return text + " (os error " + std::to_string(error.code) + ")";
}

OsError lastOsError() { return {static_cast<int>(GetLastError())}; }

bool isNotFound(OsError error) { return error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND; }

}  // namespace velmora
