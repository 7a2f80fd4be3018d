// Rebuilding a document from its changed pieces and the kept pieces of the one before.
#include "commands/received_document.h"

#include <cmath>
#include <utility>

namespace velmora {
namespace {

// The length in UTF-16 code units of UTF-8 text: one unit per character, two above U+FFFF (4-byte forms).
std::size_t utf16Length(const std::string& text) {
  std::size_t units = 0;
  for (const unsigned char byte : text) {
    if ((byte & 0xC0) != 0x80) ++units;  // a character starts here
    if (byte >= 0xF0) ++units;           // and needs a surrogate pair
  }
  return units;
}

// A number the page sent as a count or a place: a whole number, not negative, exactly representable.
std::optional<std::uint64_t> wholeNumber(double value) {
  if (!std::isfinite(value) || value < 0 || value > 9007199254740991.0 || std::floor(value) != value) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

}  // namespace

Result<ReceivedDocument::Pieces, RebuildError> ReceivedDocument::piecesOf(SentDocument& sent) {
  if (sent.base) {
    const auto base = wholeNumber(*sent.base);
    if (!base || !id_ || *base != *id_) return fail(RebuildError::unknownBase);
  }
  Pieces pieces;
  pieces.reserve(sent.parts.size());
  for (auto& part : sent.parts) {
    if (auto* text = std::get_if<std::string>(&part)) {
      const std::size_t units = utf16Length(*text);
      pieces.push_back(std::make_shared<const Piece>(Piece{std::move(*text), units}));
      continue;
    }
    const auto place = wholeNumber(std::get<double>(part));
    if (!sent.base || !place || *place >= pieces_.size()) return fail(RebuildError::badReference);
    pieces.push_back(pieces_[*place]);
  }
  return pieces;
}

Result<RebuiltDocument, RebuildError> ReceivedDocument::receive(SentDocument sent) {
  auto pieces = piecesOf(sent);
  if (!pieces) {
    forget();
    return fail(pieces.error());
  }
  std::size_t bytes = 0;
  std::size_t units = 0;
  for (const auto& piece : *pieces) {
    bytes += piece->text.size();
    units += piece->utf16Length;
  }
  const auto length = wholeNumber(sent.length);
  if (!length || *length != units) {
    forget();
    return fail(RebuildError::wrongLength);
  }
  RebuiltDocument rebuilt{nextId_++, {}};
  rebuilt.text.reserve(bytes);
  for (const auto& piece : *pieces) rebuilt.text += piece->text;
  pieces_ = std::move(*pieces);
  id_ = rebuilt.id;
  return rebuilt;
}

void ReceivedDocument::forget() {
  pieces_.clear();
  id_.reset();
}

}  // namespace velmora
