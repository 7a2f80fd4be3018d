// The file calls of the commands on Windows: reading, writing, folders, listing, removing.
#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/os_error.h"
#include "platform/windows/long_path.h"
#include "platform/windows/unique_handle.h"
#include "platform/windows/wide_text.h"
#include "platform/write_batches.h"

namespace velmora::fs {
namespace {

using windows::longPath;
using windows::UniqueHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// ReadFile and WriteFile take at most a DWORD of bytes per call; stay well below it.
constexpr size_t kChunk = size_t{1} << 30;

Failure<OsError> lastFailure() { return fail(lastOsError()); }

Status<> checked(BOOL succeeded) {
  if (!succeeded) return lastFailure();
  return done;
}

bool isFolder(const std::wstring& name) {
  DWORD attributes = GetFileAttributesW(name.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// CreateDirectoryW that treats an existing folder as success; answers the error otherwise.
DWORD makeFolder(const std::wstring& name) {
  if (CreateDirectoryW(name.c_str(), nullptr)) return ERROR_SUCCESS;
  DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS && isFolder(name) ? ERROR_SUCCESS : error;
}

}  // namespace

Result<std::string> readFile(const path& file) {
  // Others may go on reading, writing, renaming or deleting the file meanwhile, as on Linux.
  UniqueHandle handle(CreateFileW(longPath(file).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return lastFailure();
  // Read straight into the string, sized from the file; the file may still grow or shrink while being read.
  LARGE_INTEGER size{};
  size_t expected = GetFileSizeEx(handle.get(), &size) && size.QuadPart > 0 ? static_cast<size_t>(size.QuadPart) : 0;
  std::string content(expected + 1, '\0');
  size_t length = 0;
  for (;;) {
    if (length == content.size()) content.resize(content.size() * 2);
    DWORD count = 0;
    DWORD wanted = static_cast<DWORD>(std::min(content.size() - length, kChunk));
    if (!ReadFile(handle.get(), content.data() + length, wanted, &count, nullptr)) return lastFailure();
    if (count == 0) break;
    length += count;
  }
  content.resize(length);
  return content;
}

Status<> writeFile(const path& file, std::string_view bytes, Durability durability) {
  return writeFile(file, std::span(&bytes, 1), durability);
}

Status<> writeFile(const path& file, std::span<const std::string_view> pieces, Durability durability) {
  UniqueHandle handle(CreateFileW(longPath(file).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!handle) return lastFailure();
  auto written = writeInBatches(pieces, [&](std::string_view bytes) -> Status<> {
    while (!bytes.empty()) {
      DWORD count = 0;
      DWORD size = static_cast<DWORD>(std::min(bytes.size(), kChunk));
      if (!WriteFile(handle.get(), bytes.data(), size, &count, nullptr)) return lastFailure();
      bytes.remove_prefix(count);
    }
    return done;
  });
  if (!written) return written;
  if (durability == Durability::flushed && !FlushFileBuffers(handle.get())) return lastFailure();
  return checked(handle.close());
}

// NTFS journals its folder entries itself, and Windows offers no flush of a folder to a program that may not
// write to the volume: the rename is as durable as the file system makes it.
Status<> syncFolder(const path&) { return done; }

Status<> createFolders(const path& folder) {
  const std::wstring name = longPath(folder);
  DWORD error = makeFolder(name);
  if (error == ERROR_SUCCESS) return done;
  if (error != ERROR_PATH_NOT_FOUND) return fail(OsError{static_cast<int>(error)});
  // A folder on the way is missing: create it first, then try again.
  path parent = folder.parent_path();
  if (parent.empty() || parent == folder) return fail(OsError{static_cast<int>(error)});
  if (auto made = createFolders(parent); !made) return made;
  error = makeFolder(name);
  if (error == ERROR_SUCCESS) return done;
  return fail(OsError{static_cast<int>(error)});
}

bool exists(const path& entry) { return GetFileAttributesW(longPath(entry).c_str()) != INVALID_FILE_ATTRIBUTES; }

Result<bool> folderIsEmpty(const path& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search =
      FindFirstFileExW((longPath(folder) + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root folder has no "." or "..": nothing found there means empty.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;
    return lastFailure();
  }
  bool empty = true;
  do {
    std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(search, &found));
  DWORD error = empty ? GetLastError() : ERROR_NO_MORE_FILES;
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return fail(OsError{static_cast<int>(error)});
  return empty;
}

Status<> removeEmptyFolder(const path& folder) { return checked(RemoveDirectoryW(longPath(folder).c_str())); }

Status<> removeFile(const path& file) { return checked(DeleteFileW(longPath(file).c_str())); }

Result<bool> renameNoReplace(const path& from, const path& to) {
  if (MoveFileExW(longPath(from).c_str(), longPath(to).c_str(), 0)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  return fail(OsError{static_cast<int>(error)});
}

// Windows has no swap of two names in one step: the caller checks "data.json" again just before its rename.
Result<bool> exchangeFiles(const path&, const path&) { return false; }

Result<std::vector<std::string>> listFolder(const path& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search =
      FindFirstFileExW((longPath(folder) + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  std::vector<std::string> names;
  if (search == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return names;  // a drive's root without "." or ".."
    return lastFailure();
  }
  do {
    std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(windows::narrow(name));
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) return fail(OsError{static_cast<int>(error)});
  return names;
}

Result<FileStamp> fileStamp(const path& file) {
  UniqueHandle handle(CreateFileW(longPath(file).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return lastFailure();
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandle(handle.get(), &info) ||
      !GetFileInformationByHandleEx(handle.get(), FileBasicInfo, &basic, sizeof basic)) {
    return lastFailure();
  }
  const auto join = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
  // File times count 100-nanosecond steps since 1601; stamps count nanoseconds since 1970.
  constexpr std::int64_t kFrom1601To1970 = 116'444'736'000'000'000;
  const auto nanoseconds = [&](LARGE_INTEGER time) { return (time.QuadPart - kFrom1601To1970) * 100; };
  return FileStamp{info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
                   join(info.nFileSizeHigh, info.nFileSizeLow), nanoseconds(basic.LastWriteTime),
                   nanoseconds(basic.ChangeTime)};
}

}  // namespace velmora::fs
