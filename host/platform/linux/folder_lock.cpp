// The folder lock on Linux: flock(2) on a file inside the folder.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/linux/unique_fd.h"
#include "platform/os_error.h"

namespace velmora {

// flock(2) belongs to the open file: it lasts while this descriptor is open, and the close-on-exec flag keeps
// it out of the programs the host starts (a file manager must not go on holding it after the program ends).
struct FolderLock::Handle {
  UniqueFd fd;
};

FolderLock::FolderLock(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}
FolderLock::FolderLock(FolderLock&&) noexcept = default;
FolderLock& FolderLock::operator=(FolderLock&&) noexcept = default;
FolderLock::~FolderLock() = default;

Result<FolderLock, FolderLockRefusal> FolderLock::take(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / folderLockFileName;
  int fd;
  do fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(FolderLockRefusal{false, lastOsError()});
  auto handle = std::make_unique<Handle>(Handle{UniqueFd(fd)});
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) return fail(FolderLockRefusal{errno == EWOULDBLOCK, lastOsError()});
  return FolderLock(std::move(handle));
}

}  // namespace velmora
