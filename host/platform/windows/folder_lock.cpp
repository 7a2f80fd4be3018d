// The folder lock on Windows: LockFileEx on a file inside the folder.
#include "platform/folder_lock.h"

#include <windows.h>

#include "platform/os_error.h"
#include "platform/windows/long_path.h"
#include "platform/windows/unique_handle.h"

namespace velmora {

// The lock belongs to this handle: it lasts while the handle is open, and the handle is not inheritable, so the
// programs the host starts never hold it.
struct FolderLock::Handle {
  windows::UniqueHandle file;
};

FolderLock::FolderLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FolderLock::FolderLock(FolderLock&&) noexcept = default;
FolderLock& FolderLock::operator=(FolderLock&&) noexcept = default;
FolderLock::~FolderLock() = default;

Result<FolderLock, FolderLockRefusal> FolderLock::take(const std::filesystem::path& folder) {
  const std::wstring file = windows::longPath(folder / folderLockFileName);
  // Others may read the file; a link in its place is opened as itself, never followed out of the folder.
  windows::UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!handle) return fail(FolderLockRefusal{false, lastOsError()});
  OVERLAPPED start{};
  if (!LockFileEx(handle.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start)) {
    OsError error = lastOsError();
    return fail(FolderLockRefusal{error.code == ERROR_LOCK_VIOLATION, error});
  }
  return FolderLock(std::make_unique<Handle>(Handle{std::move(handle)}));
}

}  // namespace velmora
