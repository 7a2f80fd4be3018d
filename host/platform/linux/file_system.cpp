// The file operations of file_system.h on Linux system calls.
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/linux/unique_fd.h"
#include "platform/os_error.h"
#include "platform/write_batches.h"

namespace velmora::fs {
namespace {

Result<UniqueFd> openFd(const path& file, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(file.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fail(lastOsError());
  return UniqueFd(fd);
}

Status<> writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return fail(lastOsError());
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return done;
}

bool isFolder(const path& entry) {
  struct stat status {};
  return ::stat(entry.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// mkdir(2) that treats an existing folder as success.
bool makeFolder(const path& folder) {
  return ::mkdir(folder.c_str(), 0777) == 0 || (errno == EEXIST && isFolder(folder));
}

Status<> checked(int result) {
  if (result != 0) return fail(lastOsError());
  return done;
}

// What link(2) answers on a file system without hard links: EPERM on FAT and exFAT.
bool lacksHardLinks(int error) { return error == EPERM || error == EOPNOTSUPP || error == ENOSYS; }

}  // namespace

Result<std::string> readFile(const path& file) {
  auto fd = openFd(file, O_RDONLY);
  if (!fd) return fail(fd.error());
  // Read straight into the string, sized from the file; the file may still grow or shrink while being read.
  struct stat status {};
  size_t expected = ::fstat(fd->get(), &status) == 0 && status.st_size > 0 ? static_cast<size_t>(status.st_size) : 0;
  std::string content(expected + 1, '\0');
  size_t length = 0;
  for (;;) {
    if (length == content.size()) content.resize(content.size() * 2);
    ssize_t count = ::read(fd->get(), content.data() + length, content.size() - length);
    if (count < 0) {
      if (errno == EINTR) continue;
      return fail(lastOsError());
    }
    if (count == 0) break;
    length += static_cast<size_t>(count);
  }
  content.resize(length);
  return content;
}

Status<> writeFile(const path& file, std::string_view bytes, Durability durability) {
  return writeFile(file, std::span(&bytes, 1), durability);
}

Status<> writeFile(const path& file, std::span<const std::string_view> pieces, Durability durability) {
  auto fd = openFd(file, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (!fd) return fail(fd.error());
  auto written = writeInBatches(pieces, [&](std::string_view bytes) { return writeAll(fd->get(), bytes); });
  if (!written) return written;
  if (durability == Durability::flushed && ::fsync(fd->get()) != 0) return fail(lastOsError());
  // Some file systems report a failed write only when the file is closed.
  return checked(fd->close());
}

Status<> renameReplacing(const path& from, const path& to) { return checked(::rename(from.c_str(), to.c_str())); }

Result<bool> renameNoReplace(const path& from, const path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) return fail(lastOsError());
  // A file system without the flag: a hard link refuses an existing target just the same.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  if (!lacksHardLinks(errno)) return fail(lastOsError());
  // Nor hard links (FAT, exFAT): an exclusive create claims the name, and the rename replaces only the claim.
  auto claim = openFd(to, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (!claim && claim.error().code == EEXIST) return false;
  if (!claim) return fail(claim.error());
  if (auto closed = checked(claim->close()); !closed) return fail(closed.error());
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  const OsError error = lastOsError();
  ::unlink(to.c_str());
  return fail(error);
}

Result<bool> exchangeFiles(const path& first, const path& second) {
  if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0) return true;
  if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) return false;
  return fail(lastOsError());
}

Status<> syncFolder(const path& folder) {
  auto fd = openFd(folder, O_RDONLY | O_DIRECTORY);
  if (!fd) return fail(fd.error());
  // File systems that cannot flush a folder say so with EINVAL; there is nothing more to do on them.
  if (::fsync(fd->get()) != 0 && errno != EINVAL) return fail(lastOsError());
  return done;
}

Status<> createFolders(const path& folder) {
  if (makeFolder(folder)) return done;
  if (errno != ENOENT) return fail(lastOsError());
  // A folder on the way is missing: create it first, then try again.
  path parent = folder.parent_path();
  if (parent.empty() || parent == folder) return fail(OsError{ENOENT});
  if (auto made = createFolders(parent); !made) return made;
  if (makeFolder(folder)) return done;
  return fail(lastOsError());
}

bool exists(const path& entry) {
  struct stat status {};
  return ::lstat(entry.c_str(), &status) == 0;
}

Result<bool> folderIsEmpty(const path& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return fail(lastOsError());
  errno = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) return false;
  }
  if (errno != 0) return fail(lastOsError());
  return true;
}

Status<> removeEmptyFolder(const path& folder) { return checked(::rmdir(folder.c_str())); }

Status<> removeFile(const path& file) { return checked(::unlink(file.c_str())); }

Result<std::vector<std::string>> listFolder(const path& folder) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
  if (!listing) return fail(lastOsError());
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  if (errno != 0) return fail(lastOsError());
  return names;
}

Result<FileStamp> fileStamp(const path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return fail(lastOsError());
  const auto nanoseconds = [](const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size), nanoseconds(status.st_mtim),
                   nanoseconds(status.st_ctim)};
}

}  // namespace velmora::fs
