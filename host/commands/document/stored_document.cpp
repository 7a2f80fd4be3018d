// Loading, saving and keeping the document, and reading it ahead while the window and its page start.
#include "commands/document/stored_document.h"

#include <utility>

#include "commands/data_directory.h"
#include "commands/document/compact_json.h"
#include "commands/document/document_file.h"
#include "commands/document/save_timing.h"
#include "commands/utf8.h"

namespace velmora {
namespace {

// The stored text without the indentation between its tokens when it is one JSON value: fewer bytes to carry
// to the page (in 8 KB pieces) and to parse there. Any other text goes as it is, so that the page's
// parser reports on exactly what the file holds.
StoredDocument::Loaded forPage(StoredDocument::Loaded loaded) {
  if (loaded && *loaded) {
    if (auto compact = compactJson(**loaded)) **loaded = std::move(*compact);
  }
  return loaded;
}

}  // namespace

StoredDocument::StoredDocument(std::filesystem::path executableDir) : executableDir_(std::move(executableDir)) {}

StoredDocument::~StoredDocument() {
  if (ahead_.valid()) ahead_.wait();
}

StoredDocument::Loaded StoredDocument::load() { return loadStamped().loaded; }

StoredDocument::Stamped StoredDocument::loadStamped() {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return {std::nullopt, fail(toDisplayText(dataDir.error()))};
  auto found = fs::fileStamp(*dataDir / documentFileName);
  const std::optional<fs::FileStamp> stamp = found ? std::optional(*found) : std::nullopt;
  auto loaded = readDocumentFile(*dataDir);
  if (!loaded) return {stamp, fail(toDisplayText(loaded.error()))};
  known_.rememberLoaded(stamp, *loaded ? std::optional<std::string_view>(**loaded) : std::nullopt);
  return {stamp, std::move(loaded)};
}

Result<SaveNotice, std::string> StoredDocument::save(std::string_view json) { return savePieces(std::span(&json, 1)); }

Result<SaveNotice, std::string> StoredDocument::savePieces(std::span<const std::string_view> pieces) {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return fail(toDisplayText(dataDir.error()));
  auto saved = saveWithBackups(*dataDir, pieces, known_, clock_());
  if (!saved) return fail(toDisplayText(saved.error()));
  return saved;
}

Result<StoredDocument::SavedSent, StoredDocument::SentRefusal> StoredDocument::saveSent(SentDocument sent) {
  const bool onlyKept = sent.keep;
  auto id = received_.keep(std::move(sent));
  if (!id) return fail(SentRefusal{id.error(), {}});
  if (onlyKept) return SavedSent{*id, std::nullopt};
  saveTiming::step("rebuild");
  auto saved = savePieces(received_.pieces());
  if (!saved) return fail(SentRefusal{std::nullopt, saved.error()});
  return SavedSent{*id, std::move(*saved)};
}

Result<std::optional<std::string>, std::string> StoredDocument::backUpFile() {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return fail(dataDir.error());
  return velmora::backUpFile(*dataDir, known_, clock_());
}

Result<std::string, std::string> StoredDocument::backUpText(std::string_view json) {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return fail(dataDir.error());
  return velmora::backUpText(*dataDir, json, clock_());
}

bool StoredDocument::changedOnDisk() {
  auto dataDir = resolveDataDir(executableDir_);
  return dataDir && known_.check(*dataDir / documentFileName).changed;
}

void StoredDocument::startReadAhead() {
  ahead_ = std::async(std::launch::async, [this] {
    Stamped ahead = loadStamped();
    ahead.loaded = forPage(std::move(ahead.loaded));
    return ahead;
  });
}

std::optional<fs::FileStamp> StoredDocument::stampNow() const {
  auto dataDir = resolveDataDir(executableDir_);
  if (!dataDir) return std::nullopt;
  auto stamp = fs::fileStamp(*dataDir / documentFileName);
  return stamp ? std::optional(*stamp) : std::nullopt;
}

StoredDocument::Loaded StoredDocument::loadForPage() {
  if (!ahead_.valid()) return forPage(load());
  Stamped ahead = ahead_.get();
  // The stamp is taken before each read, so a change during the read ahead shows as a different stamp here.
  if (ahead.stamp == stampNow()) return std::move(ahead.loaded);
  Loaded again = load();
  takeOffered();  // still the start's document: the page takes it or stops
  return forPage(std::move(again));
}

}  // namespace velmora
