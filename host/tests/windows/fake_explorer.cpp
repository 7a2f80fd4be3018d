// Stands in for the file explorer (and any tool started the same way) in the tests. It writes the command line
// it was started with, then each argument as the C runtime read it, one a line in UTF-8, to the file named by
// VELMORA_FAKE_RECORD; writes a line to its output and error output; and exits with VELMORA_FAKE_EXIT_<first
// argument> ("VELMORA_FAKE_EXIT_query"), else VELMORA_FAKE_EXIT, else 0.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::wstring variable(const wchar_t* name) {
  wchar_t value[32768];
  DWORD length = GetEnvironmentVariableW(name, value, 32768);
  return length > 0 && length < 32768 ? std::wstring(value, length) : std::wstring();
}

std::string utf8(const std::wstring& text) {
  int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// Written beside, then renamed into place, so that a test never reads half a record.
void record(const std::wstring& file, const std::string& text) {
  std::wstring part = file + L".part";
  HANDLE handle = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(handle);
  MoveFileExW(part.c_str(), file.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::string text = utf8(GetCommandLineW()) + "\n";
  for (int i = 1; i < argc; ++i) text += utf8(argv[i]) + "\n";
  if (std::wstring file = variable(L"VELMORA_FAKE_RECORD"); !file.empty()) record(file, text);
  std::fputs("output\n", stdout);
  std::fputs("error output\n", stderr);
  std::wstring exitCode = argc > 1 ? variable((L"VELMORA_FAKE_EXIT_" + std::wstring(argv[1])).c_str()) : L"";
  if (exitCode.empty()) exitCode = variable(L"VELMORA_FAKE_EXIT");
  return exitCode.empty() ? 0 : static_cast<int>(std::wcstol(exitCode.c_str(), nullptr, 10));
}
