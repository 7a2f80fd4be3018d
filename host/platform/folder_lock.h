// An exclusive lock on a folder, held by one process at a time.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/result.h"

namespace velmora {

// The file inside a data folder whose lock says which process works in that folder.
inline constexpr const char* folderLockFileName = ".velmora.lock";

// Why a folder lock was not taken.
struct FolderLockRefusal {
  bool heldElsewhere = false;  // another process holds it; otherwise `error` says what failed
  OsError error;
};

// An exclusive hold on a folder, released when the last owner lets go (or the process ends, however it ends).
// Advisory: it keeps out other programs that ask for the same lock, which every copy of this one does.
class FolderLock {
 public:
  // Takes the lock on an existing folder without waiting. Creates the lock file when it is missing; when
  // another process holds the lock, changes nothing on disk.
  static Result<FolderLock, FolderLockRefusal> take(const std::filesystem::path& folder);

  FolderLock(FolderLock&&) noexcept;
  FolderLock& operator=(FolderLock&&) noexcept;
  ~FolderLock();

 private:
  struct Handle;
  explicit FolderLock(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace velmora
