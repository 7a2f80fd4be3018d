// The last document the page sent, kept as its pieces so that the next save need carry only what changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/result.h"

namespace velmora {

// One part of a document as the page sends it: a piece of text, or the place of a piece of the base document
// (a number as the page's script gave it, checked here).
using DocumentPart = std::variant<std::string, double>;

struct SentDocument {
  std::optional<double> base;  // the document the numbered parts refer to; none for a whole document
  std::vector<DocumentPart> parts;
  double length = 0;  // the text's length in UTF-16 code units, as the page counted it
  // Only kept as the base of the next: a large document comes in several messages, each adding pieces to
  // the one before, so that the page never stops for long; the last is written.
  bool keep = false;
};

enum class RebuildError {
  unknownBase,   // the base is not the document kept here (a host restarted, a save refused, a page reloaded)
  badReference,  // a number that is not the place of a piece of the base
  wrongLength,   // the rebuilt text is not as long as the page's
};

struct RebuiltDocument {
  std::uint64_t id = 0;  // the name the page gives this document when it sends the next one against it
  std::string text;
};

// Rebuilds each document the page sends from its new pieces and the kept pieces of the one before, and keeps
// it in turn. A document that cannot be rebuilt exactly is refused and nothing is kept any more, so the next
// one must come whole. Pieces the next document shares with this one are shared, not copied: one copy of the
// text is kept. Not thread-safe: one worker owns it.
class ReceivedDocument {
 public:
  Result<RebuiltDocument, RebuildError> receive(SentDocument sent);
  // As `receive`, without making the text: for a document only kept as the base of the next.
  Result<std::uint64_t, RebuildError> keep(SentDocument sent);
  // The text of the document kept last, and its pieces (valid until the next document is kept).
  std::string text() const;
  std::vector<std::string_view> pieces() const;

 private:
  struct Piece {
    std::string text;
    std::size_t utf16Length = 0;
  };
  using Pieces = std::vector<std::shared_ptr<const Piece>>;

  Result<Pieces, RebuildError> piecesOf(SentDocument& sent);
  std::uint64_t replaceBy(Pieces pieces);
  void forget();

  Pieces pieces_;
  std::optional<std::uint64_t> id_;
  std::uint64_t nextId_ = 1;
};

}  // namespace velmora
