// A hash of a text that may come in pieces: the same value however the text is cut, so that a document written
// piece by piece is recognised when it is read back whole.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// MurmurHash64A's mixing over the text's 8-byte words, counted from its start whatever the pieces' bounds.
class ContentHash {
 public:
  void add(std::string_view piece);
  // The hash of everything added so far, with its length.
  std::uint64_t value() const;
  std::uint64_t length() const { return length_; }

 private:
  void addWord(std::uint64_t word);

  std::uint64_t hash_ = 0;
  std::uint64_t length_ = 0;
  unsigned char carry_[8] = {};  // the bytes of a word begun in one piece and ended in the next
  unsigned carried_ = 0;
};

// The hash of a text in one piece.
std::uint64_t contentHash(std::string_view text);

}  // namespace velmora
