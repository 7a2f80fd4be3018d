// Rebuilding a document from its changed pieces and the kept pieces of the one before.
#include "commands/document/received_document.h"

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
  constexpr double kLargestExact = 9007199254740991.0;  // 2^53 - 1
  if (!std::isfinite(value) || value < 0 || value > kLargestExact || std::floor(value) != value) return std::nullopt;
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

Result<std::uint64_t, RebuildError> ReceivedDocument::keep(SentDocument sent) {
  auto pieces = piecesOf(sent);
  if (pieces) {
    std::size_t units = 0;
    for (const auto& piece : *pieces) units += piece->utf16Length;
    const auto length = wholeNumber(sent.length);
    if (length && *length == units) return replaceBy(std::move(*pieces));
  }
  forget();
  return fail(pieces ? RebuildError::wrongLength : pieces.error());
}

Result<RebuiltDocument, RebuildError> ReceivedDocument::receive(SentDocument sent) {
  auto id = keep(std::move(sent));
  if (!id) return fail(id.error());
  return RebuiltDocument{*id, text()};
}

std::vector<std::string_view> ReceivedDocument::pieces() const {
  std::vector<std::string_view> pieces;
  pieces.reserve(pieces_.size());
  for (const auto& piece : pieces_) pieces.emplace_back(piece->text);
  return pieces;
}

std::string ReceivedDocument::text() const {
  std::size_t bytes = 0;
  for (const auto& piece : pieces_) bytes += piece->text.size();
  std::string text;
  text.reserve(bytes);
  for (const auto& piece : pieces_) text += piece->text;
  return text;
}

std::uint64_t ReceivedDocument::replaceBy(Pieces pieces) {
  pieces_ = std::move(pieces);
  id_ = nextId_++;
  return *id_;
}

void ReceivedDocument::forget() {
  pieces_.clear();
  id_.reset();
}

}  // namespace velmora
