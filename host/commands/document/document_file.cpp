// Saving and loading the document file, replaced whole on each save.
#include "commands/document/document_file.h"

#include "commands/document/save_timing.h"
#include "commands/document/stamp_trust.h"
#include "commands/utf8.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {

Result<std::optional<std::string>, std::string> readDocumentFile(const std::filesystem::path& dataDir) {
  auto content = fs::readFile(dataDir / documentFileName);
  // Only a missing file means "nothing saved yet"; any other failure must not pass for an empty document,
  // or the next save would replace the user's data.
  if (!content && isNotFound(content.error())) return std::optional<std::string>();
  if (!content) return fail(osErrorText(content.error()));
  if (!isValidUtf8(*content)) return fail(std::string("stream did not contain valid UTF-8"));
  return std::optional<std::string>(std::move(*content));
}

namespace {

Failure<std::string> writeFailure(OsError error) { return fail("Écriture impossible : " + osErrorText(error)); }

SavedStamp stampOf(const std::filesystem::path& file) {
  const std::int64_t takenAt = wallClockNs();
  auto stamp = fs::fileStamp(file);
  return {stamp ? std::optional(*stamp) : std::nullopt, takenAt};
}

// After a swap "data.json.tmp" holds what "data.json" held: the guard sees it before it goes. If the guard
// cannot let it go, or it cannot go (a folder), it is swapped back, and the new text waits in the temp file
// as after any failed save.
Status<std::string> settleSwap(const std::filesystem::path& dataDir, const ReplaceGuard& guard) {
  const auto temp = dataDir / documentTempName;
  auto replaced = fs::readFile(temp);
  Status<std::string> accepted = guard.afterSwap ? guard.afterSwap(replaced) : Status<std::string>(done);
  Status<> removed = accepted ? fs::removeFile(temp) : Status<>(done);
  if (accepted && removed) return done;
  (void)fs::exchangeFiles(temp, dataDir / documentFileName);
  (void)fs::syncFolder(dataDir);
  if (!accepted) return accepted;
  return writeFailure(replaced ? removed.error() : replaced.error());
}

}  // namespace

Result<SavedStamp, std::string> writeDocumentFile(const std::filesystem::path& dataDir, std::string_view json,
                                                  const ReplaceGuard& guard) {
  return writeDocumentFile(dataDir, std::span(&json, 1), guard);
}

Result<SavedStamp, std::string> writeDocumentFile(const std::filesystem::path& dataDir,
                                                  std::span<const std::string_view> pieces, const ReplaceGuard& guard) {
  const auto temp = dataDir / documentTempName;
  const auto file = dataDir / documentFileName;
  if (auto written = fs::writeFile(temp, pieces, fs::Durability::flushed); !written) {
    (void)fs::removeFile(temp);  // a partial text only takes room, on a disk that may be full
    return writeFailure(written.error());
  }
  saveTiming::step("write+fsync");
  // A swap leaves no moment in which another program's write could go unseen: whatever "data.json" held
  // when it was replaced comes out in the temp file.
  auto swapped = fs::exchangeFiles(temp, file);
  if (!swapped && !isNotFound(swapped.error())) return writeFailure(swapped.error());
  const bool wasSwapped = swapped && *swapped;
  if (!wasSwapped) {
    // No swap on this file system, or no "data.json" to swap with: a last look just before a plain rename.
    if (guard.beforeRename) {
      if (auto looked = guard.beforeRename(); !looked) return fail(looked.error());
    }
    if (auto renamed = fs::renameReplacing(temp, file); !renamed) return writeFailure(renamed.error());
  }
  // Before the folder's flush, which takes long enough for another program to write "data.json" again.
  auto stamp = stampOf(file);
  saveTiming::step("rename");
  // The replace itself is durable only once the folder's entries are flushed.
  auto synced = fs::syncFolder(dataDir);
  saveTiming::step("folder-fsync");
  if (wasSwapped) {
    if (auto settled = settleSwap(dataDir, guard); !settled) return fail(settled.error());
  }
  saveTiming::step("last-look");
  if (!synced) return writeFailure(synced.error());
  return stamp;
}

}  // namespace velmora
