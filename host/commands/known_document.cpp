#include "commands/known_document.h"

#include <cerrno>
#include <functional>

namespace velmora {

KnownDocument::Seen KnownDocument::seenOf(std::optional<fs::FileStamp> stamp, std::optional<std::string_view> content) {
  if (!content) return {};
  return {true, stamp, content->size(), std::hash<std::string_view>{}(*content)};
}

void KnownDocument::rememberLoaded(std::optional<fs::FileStamp> stampBeforeRead,
                                   std::optional<std::string_view> content) {
  std::lock_guard lock(mutex_);
  known_ = seenOf(stampBeforeRead, content);
}

void KnownDocument::rememberSaved(const std::filesystem::path& file, std::string_view content) {
  // Taken after the rename: another writer would have to replace the file within microseconds to slip
  // between the two, and even then a later change of the file is noticed.
  auto stamp = fs::fileStamp(file);
  std::lock_guard lock(mutex_);
  known_ = seenOf(stamp ? std::optional(*stamp) : std::nullopt, content);
}

KnownDocument::Check KnownDocument::check(const std::filesystem::path& file) {
  std::lock_guard lock(mutex_);
  if (!known_) return {};
  auto stamp = fs::fileStamp(file);
  if (!stamp && stamp.error().code == ENOENT) return {};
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
