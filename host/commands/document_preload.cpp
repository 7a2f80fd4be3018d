// The stored document, read ahead while the window and its page start.
#include "commands/document_preload.h"

#include <utility>

#include "commands/compact_json.h"
#include "commands/document_file.h"

namespace velmora {

namespace {

// The stored text without the indentation between its tokens when it is one JSON value: a third fewer bytes
// to carry to the page (in 8 KB pieces) and to parse there. Any other text goes as it is, so that the page's
// parser reports on exactly what the file holds.
DocumentPreload::Loaded forPage(DocumentPreload::Loaded loaded) {
  if (loaded && *loaded) {
    if (auto compact = compactJson(**loaded)) **loaded = std::move(*compact);
  }
  return loaded;
}

}  // namespace

DocumentPreload::DocumentPreload(CommandHost& host)
    : host_(host), ahead_(std::async(std::launch::async, [&host] {
        std::optional<fs::FileStamp> stamp = stampNow(host);
        return Ahead{stamp, forPage(host.loadDocumentText())};
      })) {}

DocumentPreload::~DocumentPreload() {
  if (ahead_.valid()) ahead_.wait();
}

std::optional<fs::FileStamp> DocumentPreload::stampNow(CommandHost& host) {
  auto dataDir = host.dataDirectory();
  if (!dataDir) return std::nullopt;
  auto stamp = fs::fileStamp(*dataDir / documentFileName);
  return stamp ? std::optional(*stamp) : std::nullopt;
}

DocumentPreload::Loaded DocumentPreload::take() {
  if (!ahead_.valid()) return forPage(host_.loadDocumentText());
  Ahead ahead = ahead_.get();
  // The stamp is taken before each read, so a change during the read ahead shows as a different stamp here.
  if (ahead.stamp == stampNow(host_)) return std::move(ahead.loaded);
  Loaded again = host_.loadDocumentText();
  host_.takeLoadedDocument();  // still the start's document: the page takes it or stops
  return forPage(std::move(again));
}

}  // namespace velmora
