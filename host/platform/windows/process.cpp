// Starting Windows programs: quoting, lookup, detached start, run to the end.
#include "platform/windows/process.h"

#include <windows.h>

#include <array>
#include <filesystem>

#include "platform/executable.h"
#include "platform/os_error.h"
#include "platform/windows/unique_handle.h"

namespace velmora::windows {
namespace {

// Finds a program's file in a fixed set of folders and starts it with CreateProcessW, either
// leaving it to itself or waiting for its exit code. Both ways of starting go through findProgram
// and then commandLine, which quotes only the program's name: callers must pass arguments already
// quoted, as quoteArgument and quoteArguments build them. Neither PATH nor the current folder is
// searched. Failures come back as Windows error codes in an OsError, and nothing is kept between
// calls.
bool isProgramFile(const std::wstring& file) {
  DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Empty when the query fails (0) or when the buffer is too small, in which case the query answers
// the size it needs instead of a length.
std::wstring systemFolder(UINT (*query)(wchar_t*, UINT)) {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  UINT length = query(folder.data(), static_cast<UINT>(folder.size()));
  return length > 0 && length < folder.size() ? std::wstring(folder.data(), length) : std::wstring();
}

// In order of precedence: the running executable's own folder comes before the system's. An entry
// may be empty, which findProgram skips.
std::vector<std::wstring> programFolders() {
  std::vector<std::wstring> folders;
  if (auto executable = runningExecutablePath()) folders.push_back(executable->parent_path().native());
  folders.push_back(systemFolder(GetSystemDirectoryW));
  folders.push_back(systemFolder(GetWindowsDirectoryW));
  return folders;
}

// The command line begins with the program's name as the user would type it; the file is named separately.
std::wstring commandLine(std::wstring_view program, std::wstring_view arguments) {
  std::wstring line = quoteArgument(program);
  if (!arguments.empty()) line.append(L" ").append(arguments);
  return line;
}

}  // namespace

std::wstring quoteArgument(std::wstring_view argument) {
  // An empty argument must still be quoted, as "", or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    return std::wstring(argument);
  }
  std::wstring quoted = L"\"";
  // Backslashes are held back until the next character shows whether they precede a quote. For
  // a\"b the count is 1 at the quote, so 1 * 2 + 1 = 3 backslashes are written before it.
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes only before a quote: double them there, and escape the quote itself.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  // Before the closing quote, every backslash must be doubled so that it does not escape it.
  quoted.append(backslashes * 2, L'\\');
  return quoted + L'"';
}

std::wstring quoteArguments(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const std::wstring& argument : arguments) {
    // An empty line means the first argument: quoteArgument never returns an empty string, even
    // for an empty argument.
    if (!line.empty()) line += L' ';
    line += quoteArgument(argument);
  }
  return line;
}

Result<std::wstring> findProgram(std::wstring_view program) {
  for (const std::wstring& folder : programFolders()) {
    if (folder.empty()) continue;
    // The extension is always added, so callers name the program without it: "reg" looks for
    // reg.exe.
    std::wstring file = (std::filesystem::path(folder) / program).native() + L".exe";
    if (isProgramFile(file)) return file;
  }
  return fail(OsError{ERROR_FILE_NOT_FOUND});
}

Status<> startDetached(std::wstring_view program, std::wstring_view arguments) {
  auto file = findProgram(program);
  if (!file) return fail(file.error());
  // CreateProcessW may write into the command line, so it needs a modifiable buffer of its own.
  std::wstring line = commandLine(program, arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(file->c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &process)) {
    return fail(lastOsError());
  }
  // Nothing waits for the program: its handles go at once.
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return done;
}

// Blocks without a time limit until the program ends, and discards its output. A nonzero exit code
// is still a successful Result; callers must check the value too.
Result<unsigned long> runToEnd(std::wstring_view program, std::wstring_view arguments) {
  auto file = findProgram(program);
  if (!file) return fail(file.error());
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return fail(lastOsError());
  UniqueHandle output(readEnd), childOutput(writeEnd);
  // The pipe was created with both ends inheritable; the reading end stays with this process.
  SetHandleInformation(output.get(), HANDLE_FLAG_INHERIT, 0);
  UniqueHandle input(
      CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0, nullptr));
  if (!input) return fail(lastOsError());

  // Only these two handles reach the child, whatever else this process holds open.
  std::array<HANDLE, 2> inherited{input.get(), childOutput.get()};
  SIZE_T size = 0;
  // This first call is expected to fail: it only reports the size the list needs.
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<unsigned char> storage(size);
  auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
  if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return fail(lastOsError());
  // The list refers to the array rather than copying it, so `inherited` must live until the list
  // is deleted.
  bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, inherited.data(),
                                          sizeof inherited, nullptr, nullptr);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = input.get();
  startup.StartupInfo.hStdOutput = childOutput.get();
  startup.StartupInfo.hStdError = childOutput.get();
  startup.lpAttributeList = attributes;
  std::wstring line = commandLine(program, arguments);
  PROCESS_INFORMATION process{};
  // Inheritance must be TRUE for the handle list to take effect; the list then narrows it to the
  // two handles.
  bool started = listed && CreateProcessW(file->c_str(), line.data(), nullptr, nullptr, TRUE,
                                          CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                          &startup.StartupInfo, &process);
  // Saved before the cleanup below can overwrite it. If the list update failed, CreateProcessW was
  // not called and this is the update's error.
  OsError startError = lastOsError();
  DeleteProcThreadAttributeList(attributes);
  if (!started) return fail(startError);
  UniqueHandle child(process.hProcess);
  CloseHandle(process.hThread);

  // Only the child holds the write end now, so the reads end when it does.
  childOutput.close();
  input.close();
  std::array<char, 4096> discarded;
  DWORD count = 0;
  // Emptying the pipe keeps a talkative child from blocking on a full one, which would make the
  // wait below endless.
  while (ReadFile(output.get(), discarded.data(), static_cast<DWORD>(discarded.size()), &count, nullptr) && count > 0) {
  }
  // A program can close its output before it exits, and its exit code is final only after this
  // wait.
  WaitForSingleObject(child.get(), INFINITE);
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(child.get(), &exitCode)) return fail(lastOsError());
  return static_cast<unsigned long>(exitCode);
}

}  // namespace velmora::windows
