// Remembering the document file and noticing when another program changed it.
#include "commands/document/known_document.h"

#include <functional>
#include <utility>

#include "commands/document/stamp_trust.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// A stamp too recent, when it was read, to prove anything is not kept: the content is read at the next check.
std::optional<fs::FileStamp> trustworthy(std::optional<fs::FileStamp> stamp, std::int64_t readAtNs) {
  if (stamp && stampCanStandForContent(*stamp, readAtNs)) return stamp;
  return std::nullopt;
}

}  // namespace

KnownDocument::Seen KnownDocument::seenOf(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                                          std::optional<std::string_view> content) {
  if (!content) return {};
  return {true, trustworthy(stamp, stampReadAtNs), content->size(), std::hash<std::string_view>{}(*content)};
}

void KnownDocument::rememberLoaded(std::optional<fs::FileStamp> stampBeforeRead,
                                   std::optional<std::string_view> content) {
  std::lock_guard lock(mutex_);
  (known_ ? offered_ : known_) = seenOf(stampBeforeRead, wallClockNs(), content);
}

void KnownDocument::takeOffered() {
  std::lock_guard lock(mutex_);
  if (offered_) known_ = std::exchange(offered_, std::nullopt);
}

void KnownDocument::rememberSecured(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                                    std::string_view content) {
  std::lock_guard lock(mutex_);
  known_ = seenOf(stamp, stampReadAtNs, content);
  offered_.reset();
}

bool KnownDocument::holds(std::string_view content) {
  std::lock_guard lock(mutex_);
  if (!known_) return true;
  return known_->present && content.size() == known_->size && std::hash<std::string_view>{}(content) == known_->hash;
}

KnownDocument::Check KnownDocument::check(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (!known_) return {};
  const std::int64_t readAt = wallClockNs();
  auto stamp = fs::fileStamp(file);
  if (!stamp && isNotFound(stamp.error())) return {known_->present, std::nullopt, std::nullopt, known_->present};
  if (stamp && known_->stamp && *stamp == *known_->stamp) return {};
  auto content = fs::readFile(file);
  if (!content) return {true, std::nullopt, content.error()};
  const Seen now = seenOf(stamp ? std::optional(*stamp) : std::nullopt, readAt, *content);
  const bool changed = !known_->present || now.size != known_->size || now.hash != known_->hash;
  // Same content under a new stamp (touched, or rewritten as it was): the new stamp saves reading it again.
  if (!changed) known_->stamp = now.stamp;
  return {changed, std::move(*content), std::nullopt};
}

}  // namespace velmora
