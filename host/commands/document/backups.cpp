// The rolling backups on disk: atomic copies under names that never replace one another.
#include "commands/document/backups.h"

#include <algorithm>

#include "commands/document/backup_policy.h"
#include "commands/utf8.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

constexpr int kLastSerial = 999;

struct Listed {
  std::string name;
  BackupStamp stamp;
};

// Backups and, separately, temporary files of "Sauvegardes"; other entries are not the program's.
struct Folder {
  std::vector<Listed> backups;
  std::vector<std::string> temporaries;
};

Result<Folder> readFolder(const std::filesystem::path& dataDir) {
  auto names = fs::listFolder(dataDir / backupsFolderName);
  if (!names && isNotFound(names.error())) return Folder{};
  if (!names) return fail(names.error());
  Folder folder;
  for (auto& name : *names) {
    if (auto stamp = parseBackupName(name)) {
      folder.backups.push_back({std::move(name), *stamp});
    } else if (isBackupTempName(name)) {
      folder.temporaries.push_back(std::move(name));
    }
  }
  std::sort(folder.backups.begin(), folder.backups.end(),
            [](const Listed& a, const Listed& b) { return b.stamp < a.stamp; });
  return folder;
}

Failure<std::string> backupFailure(OsError error) { return fail(backupFailurePrefix + osErrorText(error)); }

// Puts the copy under `name`; false when the name was taken meanwhile.
Result<bool> place(const std::filesystem::path& folder, const std::string& name, std::string_view content) {
  const auto temp = folder / backupTempName(name);
  auto written = fs::writeFile(temp, content, fs::Durability::flushed);
  if (!written) {
    (void)fs::removeFile(temp);  // a partial copy only takes room, on a disk that may be full
    return fail(written.error());
  }
  auto renamed = fs::renameNoReplace(temp, folder / name);
  if (!renamed || !*renamed) (void)fs::removeFile(temp);
  if (!renamed) return fail(renamed.error());
  if (!*renamed) return false;
  if (auto synced = fs::syncFolder(folder); !synced) return fail(synced.error());
  return true;
}

// A copy cut short after its name was claimed (where the disk has no no-replace rename) left its whole, flushed
// temporary file beside the empty claim: it is finished. Any other temporary file is a partial copy and goes.
void clearTemporary(const std::filesystem::path& folder, const std::string& temp) {
  const std::string name = temp.substr(1, temp.size() - 1 - std::string_view(".tmp").size());
  auto claim = fs::fileStamp(folder / name);
  if (claim && claim->size == 0 && fs::renameReplacing(folder / temp, folder / name)) return;
  (void)fs::removeFile(folder / temp);
}

// The highest serial taken in the minute, 0 when none: a new copy comes after it, even when pruning has
// freed lower ones, so that serials keep the order of the copies.
int lastSerialOf(const Folder& folder, const LocalTime& minute) {
  int last = 0;
  for (const auto& backup : folder.backups) {
    if (backup.stamp.time == minute) last = std::max(last, backup.stamp.serial);
  }
  return last;
}

}  // namespace

Result<std::vector<std::string>, std::string> listBackups(const std::filesystem::path& dataDir) {
  auto folder = readFolder(dataDir);
  if (!folder) return fail(osErrorText(folder.error()));
  std::vector<std::string> names;
  for (auto& backup : folder->backups) names.push_back(std::move(backup.name));
  return names;
}

Result<std::string, std::string> readBackup(const std::filesystem::path& dataDir, std::string_view name) {
  if (!parseBackupName(name)) return fail("Nom de sauvegarde invalide : " + std::string(name));
  auto content = fs::readFile(dataDir / backupsFolderName / std::string(name));
  if (!content) return fail(osErrorText(content.error()));
  if (!isValidUtf8(*content)) return fail(std::string("stream did not contain valid UTF-8"));
  return std::move(*content);
}

bool hasBackupOfDay(const std::filesystem::path& dataDir, const LocalTime& now) {
  auto folder = readFolder(dataDir);
  if (!folder) return false;
  return std::any_of(folder->backups.begin(), folder->backups.end(), [&](const Listed& backup) {
    const LocalTime& t = backup.stamp.time;
    // One named later than now was made before the clock went back, not earlier today.
    return t.year == now.year && t.month == now.month && t.day == now.day && t <= now;
  });
}

Result<std::string, std::string> keepBackup(const std::filesystem::path& dataDir, std::string_view content,
                                            const LocalTime& now) {
  const auto path = dataDir / backupsFolderName;
  if (auto created = fs::createFolders(path); !created) return backupFailure(created.error());
  auto folder = readFolder(dataDir);
  if (!folder) return backupFailure(folder.error());
  const int last = lastSerialOf(*folder, now);
  if (last > 0) {
    std::string name = backupName({now, last});
    if (auto existing = fs::readFile(path / name); existing && *existing == content) return name;  // already kept
  }
  for (int serial = last + 1; serial <= kLastSerial; ++serial) {
    std::string name = backupName({now, serial});
    auto placed = place(path, name, content);
    if (!placed) return backupFailure(placed.error());
    if (*placed) return name;
  }
  return fail(backupFailurePrefix + std::string("trop de sauvegardes dans la même minute"));
}

Status<std::string> pruneBackups(const std::filesystem::path& dataDir, const LocalTime& now,
                                 std::string_view justKept) {
  auto folder = readFolder(dataDir);
  if (!folder) return backupFailure(folder.error());
  const auto path = dataDir / backupsFolderName;
  for (const auto& temp : folder->temporaries) clearTemporary(path, temp);
  std::vector<BackupStamp> stamps;
  for (const auto& backup : folder->backups) stamps.push_back(backup.stamp);
  const std::vector<bool> keep = backupsToKeep(stamps, now);
  for (size_t i = 0; i < keep.size(); ++i) {
    if (keep[i] || folder->backups[i].name == justKept) continue;
    if (auto removed = fs::removeFile(path / folder->backups[i].name); !removed && !isNotFound(removed.error())) {
      return backupFailure(removed.error());
    }
  }
  return done;
}

}  // namespace velmora
