// The save with its backups: the version another program left, or the day's first copy, then the save.
#include "commands/document_save.h"

#include "commands/backups.h"
#include "commands/document_file.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// Keeps `content`, then tidies the folder; a failure to tidy is only told, the copy is made.
Result<std::string, std::string> keepAndPrune(const std::filesystem::path& dataDir, std::string_view content,
                                              const LocalTime& now, SaveNotice& notice) {
  auto kept = keepBackup(dataDir, content, now);
  if (!kept) return kept;
  if (auto pruned = pruneBackups(dataDir, now); !pruned) notice.backupFailure = pruned.error();
  return kept;
}

// The copies a save makes first. Fails only when another program's version could not be kept.
Result<SaveNotice, std::string> backUpBeforeSave(const std::filesystem::path& dataDir, KnownDocument& known,
                                                 const LocalTime& now) {
  const auto file = dataDir / documentFileName;
  KnownDocument::Check disk = known.check(file);
  SaveNotice notice;
  if (disk.changed && disk.content) {
    auto kept = keepAndPrune(dataDir, *disk.content, now, notice);
    if (!kept) return fail(kept.error());
    notice.keptExternal = *kept;
    return notice;
  }
  if (disk.unreadable) {
    // Nothing can be kept of a file that cannot be read; the document in memory is saved over it.
    notice.backupFailure = backupFailurePrefix + osErrorText(*disk.unreadable);
    return notice;
  }
  notice.rewrittenRemoved = disk.removed;
  if (hasBackupOfDay(dataDir, now)) return notice;
  auto content = disk.content ? Result<std::string>(std::move(*disk.content)) : fs::readFile(file);
  if (!content && isNotFound(content.error())) return notice;  // nothing saved yet, nothing to copy
  if (!content) {
    notice.backupFailure = backupFailurePrefix + osErrorText(content.error());
    return notice;
  }
  if (auto kept = keepAndPrune(dataDir, *content, now, notice); !kept) notice.backupFailure = kept.error();
  return notice;
}

}  // namespace

Result<SaveNotice, std::string> saveWithBackups(const std::filesystem::path& dataDir, std::string_view json,
                                                KnownDocument& known, const LocalTime& now) {
  auto notice = backUpBeforeSave(dataDir, known, now);
  if (!notice) return notice;
  if (auto saved = saveDocument(dataDir, json); !saved) return fail(saved.error());
  known.rememberSaved(dataDir / documentFileName, json);
  return notice;
}

Result<std::optional<std::string>, std::string> loadAndRemember(const std::filesystem::path& dataDir,
                                                                KnownDocument& known) {
  const auto file = dataDir / documentFileName;
  auto stamp = fs::fileStamp(file);
  auto loaded = loadDocument(dataDir);
  if (!loaded) return loaded;
  known.rememberLoaded(stamp ? std::optional(*stamp) : std::nullopt,
                       *loaded ? std::optional<std::string_view>(**loaded) : std::nullopt);
  return loaded;
}

Result<std::optional<std::string>, std::string> backUpDocument(const std::filesystem::path& dataDir,
                                                               KnownDocument& known, const LocalTime& now) {
  const auto file = dataDir / documentFileName;
  auto stamp = fs::fileStamp(file);
  auto content = fs::readFile(file);
  if (!content && isNotFound(content.error())) return std::optional<std::string>();
  if (!content) return fail(backupFailurePrefix + osErrorText(content.error()));
  auto kept = backUpText(dataDir, *content, now);
  if (!kept) return fail(kept.error());
  known.rememberKept(stamp ? std::optional(*stamp) : std::nullopt, *content);
  return std::optional<std::string>(std::move(*kept));
}

Result<std::string, std::string> backUpText(const std::filesystem::path& dataDir, std::string_view json,
                                            const LocalTime& now) {
  SaveNotice notice;
  return keepAndPrune(dataDir, json, now, notice);
}

}  // namespace velmora
