// Remembering the document file and noticing when another program changed it.
#include "commands/document/known_document.h"

#include <utility>

#include "commands/document/content_hash.h"
#include "commands/document/stamp_trust.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// A stamp too recent, when it was read, to prove anything is not kept: the content is read at the next check.
std::optional<fs::FileStamp> trustworthy(std::optional<fs::FileStamp> stamp, std::int64_t readAtNs) {
  if (stamp && stampCanStandForContent(*stamp, readAtNs)) return stamp;
  return std::nullopt;
}

// One text as the pieces `seenOf` takes.
std::span<const std::string_view> whole(const std::string_view& text) { return std::span(&text, 1); }

}  // namespace

// Without content the result is a `Seen` with `present` false and no stamp, the record of a
// missing file. Otherwise the stamp is kept twice: once only if old enough to prove the content,
// once as taken for `checkBeforeReplace`.
KnownDocument::Seen KnownDocument::seenOf(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                                          std::optional<std::span<const std::string_view>> content) {
  if (!content) return {};
  ContentHash hash;
  for (const std::string_view piece : *content) hash.add(piece);
  return {true, trustworthy(stamp, stampReadAtNs), stamp, hash.length(), hash.value()};
}

void KnownDocument::rememberLoaded(std::optional<fs::FileStamp> stampBeforeRead,
                                   std::optional<std::string_view> content) {
  std::lock_guard lock(mutex_);
  const std::optional<std::span<const std::string_view>> pieces =
      content ? std::optional(whole(*content)) : std::nullopt;
  (known_ ? offered_ : known_) = seenOf(stampBeforeRead, wallClockNs(), pieces);
}

void KnownDocument::takeOffered() {
  std::lock_guard lock(mutex_);
  // The exchange empties `offered_`, so a second call, or one with no offer waiting, leaves
  // `known_` as it is.
  if (offered_) known_ = std::exchange(offered_, std::nullopt);
}

void KnownDocument::rememberSecured(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                                    std::span<const std::string_view> content) {
  std::lock_guard lock(mutex_);
  known_ = seenOf(stamp, stampReadAtNs, content);
  // An offer still waiting is dropped, or a later `takeOffered` would put its text back over the
  // one just secured.
  offered_.reset();
}

bool KnownDocument::holds(std::string_view content) {
  std::lock_guard lock(mutex_);
  if (!known_) return true;
  // The size is compared first, so a text of another length is refused without being hashed.
  return known_->present && content.size() == known_->size && contentHash(content) == known_->hash;
}

KnownDocument::Check KnownDocument::check(const std::filesystem::path& file) { return look(file, false); }

KnownDocument::Check KnownDocument::checkBeforeReplace(const std::filesystem::path& file) { return look(file, true); }

KnownDocument::Check KnownDocument::look(const std::filesystem::path& file, bool recentStampCounts) {
  std::lock_guard lock(mutex_);
  if (!known_) return {};
  // Taken before the stamp, so that a slow read of the file cannot make a recent stamp look old
  // enough to trust.
  const std::int64_t readAt = wallClockNs();
  auto stamp = fs::fileStamp(file);
  // A missing file is a change only if one was known; any other stamp error goes on to the read.
  if (!stamp && isNotFound(stamp.error())) return {known_->present, std::nullopt, std::nullopt, known_->present};
  if (stamp && known_->stamp && *stamp == *known_->stamp) return {};
  if (stamp && recentStampCounts && known_->recentStamp && *stamp == *known_->recentStamp) return {};
  auto content = fs::readFile(file);
  if (!content) return {true, std::nullopt, content.error()};
  const std::string_view found = *content;
  const Seen now = seenOf(stamp ? std::optional(*stamp) : std::nullopt, readAt, whole(found));
  // `present` is tested on its own because an empty file, of size 0, must still count as a change
  // where no file was known.
  const bool changed = !known_->present || now.size != known_->size || now.hash != known_->hash;
  // Same content under a new stamp (touched, or rewritten as it was): the new stamp saves reading it again.
  if (!changed) {
    // After a change nothing is updated here, so the next check reports it again until a load or a
    // save is remembered.
    known_->stamp = now.stamp;
    known_->recentStamp = now.recentStamp;
  }
  // The bytes go back even when unchanged: `backUpBeforeSave` makes the day's copy from them
  // without a second read.
  return {changed, std::move(*content), std::nullopt};
}

}  // namespace velmora
