// Remembering the document file and noticing when another program changed it.
#include "commands/known_document.h"

#include <chrono>
#include <functional>
#include <utility>

#include "platform/os_error.h"

namespace velmora {
namespace {

// File times advance by the ticks of the system's clock (a few milliseconds): a write in the same tick as the
// one a stamp records leaves the stamp as it was. Such a recent stamp proves nothing, so the content is read
// at the next check, and the stamp trusted once it has aged.
constexpr std::int64_t kTickMarginNs = 100'000'000;

std::optional<fs::FileStamp> trustworthy(std::optional<fs::FileStamp> stamp) {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (stamp && stamp->modified < now - kTickMarginNs && stamp->changed < now - kTickMarginNs) return stamp;
  return std::nullopt;
}

}  // namespace

KnownDocument::Seen KnownDocument::seenOf(std::optional<fs::FileStamp> stamp, std::optional<std::string_view> content) {
  if (!content) return {};
  return {true, trustworthy(stamp), content->size(), std::hash<std::string_view>{}(*content)};
}

void KnownDocument::rememberLoaded(std::optional<fs::FileStamp> stampBeforeRead,
                                   std::optional<std::string_view> content) {
  std::lock_guard lock(mutex_);
  (known_ ? offered_ : known_) = seenOf(stampBeforeRead, content);
}

void KnownDocument::takeOffered() {
  std::lock_guard lock(mutex_);
  if (offered_) known_ = std::exchange(offered_, std::nullopt);
}

void KnownDocument::rememberSaved(const std::filesystem::path& file, std::string_view content) {
  // Taken after the rename: another writer would have to replace the file within microseconds to slip
  // between the two.
  auto stamp = fs::fileStamp(file);
  std::lock_guard lock(mutex_);
  known_ = seenOf(stamp ? std::optional(*stamp) : std::nullopt, content);
  offered_.reset();
}

void KnownDocument::rememberKept(std::optional<fs::FileStamp> stampBeforeRead, std::string_view content) {
  std::lock_guard lock(mutex_);
  known_ = seenOf(stampBeforeRead, content);
  offered_.reset();
}

KnownDocument::Check KnownDocument::check(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (!known_) return {};
  auto stamp = fs::fileStamp(file);
  if (!stamp && isNotFound(stamp.error())) return {known_->present, std::nullopt, std::nullopt, known_->present};
  if (stamp && known_->stamp && *stamp == *known_->stamp) return {};
  auto content = fs::readFile(file);
  if (!content) return {true, std::nullopt, content.error()};
  const Seen now = seenOf(stamp ? std::optional(*stamp) : std::nullopt, *content);
  const bool changed = !known_->present || now.size != known_->size || now.hash != known_->hash;
  // Same content under a new stamp (touched, or rewritten as it was): the new stamp saves reading it again.
  if (!changed) known_->stamp = now.stamp;
  return {changed, std::move(*content), std::nullopt};
}

}  // namespace velmora
