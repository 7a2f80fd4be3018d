// The stored document, read ahead while the window and its page start.
#include "commands/document_preload.h"

#include <utility>

#include "commands/document_file.h"

namespace velmora {

DocumentPreload::DocumentPreload(CommandHost& host)
    : host_(host), ahead_(std::async(std::launch::async, [&host] {
        std::optional<fs::FileStamp> stamp = stampNow(host);
        return Ahead{stamp, host.loadDocumentText()};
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
  if (!ahead_.valid()) return host_.loadDocumentText();
  Ahead ahead = ahead_.get();
  // The stamp is taken before each read, so a change during the read ahead shows as a different stamp here.
  if (ahead.stamp != stampNow(host_)) return host_.loadDocumentText();
  return std::move(ahead.loaded);
}

}  // namespace velmora
