// The replace-on-rename rule on Windows, for the document file and the task folders.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/file_system.h"
#include "platform/os_error.h"
#include "platform/windows/long_path.h"
#include "platform/windows/unique_handle.h"

// The replace-on-rename rule of the document file and the task folders.
namespace velmora::fs {
namespace {

using windows::longPath;
using windows::UniqueHandle;

// The information class of a rename with flags (Windows 10 1607 on); not every MinGW header declares it.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

Failure<OsError> failWith(DWORD code) { return fail(OsError{static_cast<int>(code)}); }

DWORD attributesOf(const std::wstring& name) { return GetFileAttributesW(name.c_str()); }

bool isFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The rename through a handle with POSIX semantics, which can replace a target that another program holds open
// with delete sharing, or that is read-only.
DWORD renameThroughHandle(const std::wstring& source, const std::wstring& target) {
  UniqueHandle handle(CreateFileW(source.c_str(), DELETE | SYNCHRONIZE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return GetLastError();
  const size_t nameBytes = target.size() * sizeof(wchar_t);
  const size_t size = offsetof(FILE_RENAME_INFO, FileName) + nameBytes + sizeof(wchar_t);
  std::vector<std::max_align_t> storage(size / sizeof(std::max_align_t) + 1);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(storage.data());
  info->Flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(info->FileName, target.c_str(), nameBytes + sizeof(wchar_t));
  if (SetFileInformationByHandle(handle.get(), kFileRenameInfoEx, info, static_cast<DWORD>(size))) {
    return ERROR_SUCCESS;
  }
  return GetLastError();
}

}  // namespace

Status<> renameReplacing(const path& from, const path& to) {
  const std::wstring source = longPath(from);
  const std::wstring target = longPath(to);
  const DWORD targetAttributes = attributesOf(target);
  // A folder never takes the place of a file. Windows refuses it with "access denied"; other implementations
  // of these calls replace the file, which is the user's and must survive.
  if (isFolder(attributesOf(source)) && targetAttributes != INVALID_FILE_ATTRIBUTES && !isFolder(targetAttributes)) {
    return failWith(ERROR_ACCESS_DENIED);
  }
  if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) return done;
  DWORD error = GetLastError();
  if (error != ERROR_ACCESS_DENIED) return failWith(error);
  DWORD second = renameThroughHandle(source, target);
  if (second == ERROR_SUCCESS) return done;
  // The first refusal is the reason the user can act on, unless the target turned out to be a folder with
  // something in it.
  return failWith(second == ERROR_DIR_NOT_EMPTY ? ERROR_DIR_NOT_EMPTY : ERROR_ACCESS_DENIED);
}

}  // namespace velmora::fs
