// The save with its backups: the version another program left, or the day's first copy, then the save.
#include "commands/document/save_with_backups.h"

#include "commands/document/backups.h"
#include "commands/document/document_file.h"
#include "commands/document/save_timing.h"
#include "commands/document/stamp_trust.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// Keeps `content`, then tidies the folder, sparing the new copy; a failure to tidy is only told.
Result<std::string, std::string> keepAndPrune(const std::filesystem::path& dataDir, std::string_view content,
                                              const LocalTime& now, SaveNotice& notice) {
  auto kept = keepBackup(dataDir, content, now);
  if (!kept) return kept;
  if (auto pruned = pruneBackups(dataDir, now, *kept); !pruned) notice.backupFailure = pruned.error();
  return kept;
}

// The copies a save makes first. Fails only when another program's version could not be kept; the text of
// one that was kept goes to `keptExternal`.
Result<SaveNotice, std::string> backUpBeforeSave(const std::filesystem::path& dataDir, KnownDocument& known,
                                                 const LocalTime& now, std::optional<std::string>& keptExternal) {
  const auto file = dataDir / documentFileName;
  KnownDocument::Check disk = known.checkBeforeReplace(file);
  saveTiming::step("check");
  SaveNotice notice;
  if (disk.changed && disk.content) {
    auto kept = keepAndPrune(dataDir, *disk.content, now, notice);
    if (!kept) return fail(kept.error());
    notice.keptExternal = *kept;
    keptExternal = std::move(disk.content);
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

// The last look at "data.json" as it is replaced: a version another program wrote since the copies were made
// is kept too, or the save fails with "data.json" as found. No pruning follows, so that no copy made in this
// save can go in the same step; the next copy tidies the folder.
class LastLook {
 public:
  LastLook(const std::filesystem::path& dataDir, KnownDocument& known, const LocalTime& now, SaveNotice& notice,
           std::optional<std::string> keptExternal)
      : dataDir_(dataDir), known_(known), now_(now), notice_(notice), kept_(std::move(keptExternal)) {}

  ReplaceGuard guard() {
    return {[this](const Result<std::string>& replaced) { return keepReplaced(replaced); },
            [this] { return lookAgain(); }};
  }

 private:
  Status<std::string> keepReplaced(const Result<std::string>& replaced) {
    if (replaced) return keepIfNew(*replaced);
    // Nothing can be kept of a file that cannot be read, as before the save.
    notice_.backupFailure = backupFailurePrefix + osErrorText(replaced.error());
    return done;
  }

  Status<std::string> keepIfNew(std::string_view found) {
    if (known_.holds(found) || (kept_ && *kept_ == found)) return done;
    auto name = keepBackup(dataDir_, found, now_);
    if (!name) return fail(name.error());
    notice_.keptExternal = *name;
    kept_ = std::string(found);
    return done;
  }

  Status<std::string> lookAgain() {
    KnownDocument::Check disk = known_.check(dataDir_ / documentFileName);
    if (disk.changed && disk.content) return keepIfNew(*disk.content);
    if (disk.unreadable) notice_.backupFailure = backupFailurePrefix + osErrorText(*disk.unreadable);
    return done;
  }

  const std::filesystem::path& dataDir_;
  KnownDocument& known_;
  const LocalTime& now_;
  SaveNotice& notice_;
  std::optional<std::string> kept_;
};

// A save that fails tells why the copy before it failed too.
std::string withBackupFailure(const std::string& saveFailure, const SaveNotice& notice) {
  return notice.backupFailure ? saveFailure + ". " + *notice.backupFailure : saveFailure;
}

}  // namespace

nlohmann::json noticeValue(const SaveNotice& notice) {
  nlohmann::json value = nlohmann::json::object();
  if (notice.backupFailure) value["backupFailure"] = *notice.backupFailure;
  if (notice.keptExternal) value["keptExternal"] = *notice.keptExternal;
  if (notice.rewrittenRemoved) value["rewrittenRemoved"] = true;
  return value.empty() ? nlohmann::json(nullptr) : value;
}

Result<SaveNotice, std::string> saveWithBackups(const std::filesystem::path& dataDir,
                                                std::span<const std::string_view> pieces, KnownDocument& known,
                                                const LocalTime& now) {
  std::optional<std::string> keptExternal;
  auto notice = backUpBeforeSave(dataDir, known, now, keptExternal);
  saveTiming::step("backup");
  if (!notice) return notice;
  LastLook lastLook(dataDir, known, now, *notice, std::move(keptExternal));
  auto saved = writeDocumentFile(dataDir, pieces, lastLook.guard());
  if (!saved) return fail(withBackupFailure(saved.error(), *notice));
  known.rememberSecured(saved->stamp, saved->takenAtNs, pieces);
  saveTiming::step("remember");
  return notice;
}

Result<std::optional<std::string>, std::string> backUpFile(const std::filesystem::path& dataDir, KnownDocument& known,
                                                           const LocalTime& now) {
  const auto file = dataDir / documentFileName;
  const std::int64_t stampReadAt = wallClockNs();
  auto stamp = fs::fileStamp(file);
  auto content = fs::readFile(file);
  if (!content && isNotFound(content.error())) return std::optional<std::string>();
  if (!content) return fail(backupFailurePrefix + osErrorText(content.error()));
  auto kept = backUpText(dataDir, *content, now);
  if (!kept) return fail(kept.error());
  const std::string_view text = *content;
  known.rememberSecured(stamp ? std::optional(*stamp) : std::nullopt, stampReadAt, std::span(&text, 1));
  return std::optional<std::string>(std::move(*kept));
}

Result<std::string, std::string> backUpText(const std::filesystem::path& dataDir, std::string_view json,
                                            const LocalTime& now) {
  SaveNotice notice;
  return keepAndPrune(dataDir, json, now, notice);
}

}  // namespace velmora
