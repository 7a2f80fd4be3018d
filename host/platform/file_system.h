// The file operations the commands need, errors as values.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

// The few file operations the commands need, each answering the system's error as a value.
namespace velmora::fs {

using std::filesystem::path;

// Whole content of a file, as bytes.
Result<std::string> readFile(const path& file);

enum class Durability {
  // Close once written; the system flushes to disk when it sees fit.
  cached,
  // Flush the content to stable storage before answering.
  flushed,
};

// Creates the file or truncates it, then writes every byte.
Status<> writeFile(const path& file, std::string_view bytes, Durability durability = Durability::cached);
// The same of a text in pieces, written one after another: no need to join them first.
Status<> writeFile(const path& file, std::span<const std::string_view> pieces, Durability durability);

// Renames a file or folder, replacing an existing file or empty folder at the target.
Status<> renameReplacing(const path& from, const path& to);

// Renames a file unless the target is already there, which it never replaces: false then. On file systems with
// neither a no-replace rename nor hard links (FAT, exFAT, many FUSE ones) the name is claimed by an exclusive
// create and the file renamed over the claim, which is sound only where no other program writes in the folder
// (the data folder's lock sees to that); a crash in between leaves the claim empty.
Result<bool> renameNoReplace(const path& from, const path& to);

// Swaps two existing files in one step: each name then holds what the other held, and neither is missing at
// any moment. False where the file system cannot swap (FAT, exFAT, many FUSE and network ones, Windows); both
// files are then as they were.
Result<bool> exchangeFiles(const path& first, const path& second);

// Flushes a folder's entries (such as a rename inside it) to stable storage.
Status<> syncFolder(const path& folder);

// Creates the folder and every missing folder on the way; an existing folder is no error.
Status<> createFolders(const path& folder);

// Whether the path names an existing entry of any kind; an entry whose attributes cannot be read counts as absent.
bool exists(const path& entry);

// Whether the folder holds no entry.
Result<bool> folderIsEmpty(const path& folder);

Status<> removeEmptyFolder(const path& folder);

Status<> removeFile(const path& file);

// The names of the entries of a folder, in no particular order.
Result<std::vector<std::string>> listFolder(const path& folder);

// What identifies one state of a file without reading it: which file it is, its size and when its content and
// its attributes last changed. Two equal stamps mean, in practice, the same content.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t id = 0;
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // nanoseconds
  std::int64_t changed = 0;   // nanoseconds
  bool operator==(const FileStamp&) const = default;
};

Result<FileStamp> fileStamp(const path& file);

}  // namespace velmora::fs
