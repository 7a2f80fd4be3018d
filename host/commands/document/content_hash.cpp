// The pieces-proof hash of a document's text.
#include "commands/document/content_hash.h"

#include <cstring>

namespace velmora {
namespace {

constexpr std::uint64_t kMultiplier = 0xc6a4a7935bd1e995ULL;
constexpr int kShift = 47;

std::uint64_t mixed(std::uint64_t word) {
  word *= kMultiplier;
  word ^= word >> kShift;
  return word * kMultiplier;
}

std::uint64_t wordAt(const unsigned char* bytes) {
  std::uint64_t word = 0;
  // A piece can start at any address, so the word is copied out rather than read through a cast
  // pointer.
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

}  // namespace

void ContentHash::addWord(std::uint64_t word) {
  hash_ ^= mixed(word);
  hash_ *= kMultiplier;
}

// First completes a carried word, then hashes whole words in place, then carries the rest. Pieces
// of 5 and 6 bytes give one word from 5 + 3 bytes and leave 3 carried.
void ContentHash::add(std::string_view piece) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  std::size_t size = piece.size();
  length_ += size;
  while (carried_ > 0 && carried_ < sizeof carry_ && size > 0) {
    carry_[carried_++] = *bytes++;
    --size;
  }
  if (carried_ == sizeof carry_) {
    addWord(wordAt(carry_));
    carried_ = 0;
  }
  for (; size >= sizeof carry_; bytes += sizeof carry_, size -= sizeof carry_) addWord(wordAt(bytes));
  // Here either nothing is carried and fewer than 8 bytes remain, or no bytes remain, so the copy
  // fits.
  std::memcpy(carry_ + carried_, bytes, size);
  carried_ += static_cast<unsigned>(size);
}

std::uint64_t ContentHash::value() const {
  // Works on a local copy, so more pieces can be added afterwards. The length enters here because
  // the total is unknown earlier.
  std::uint64_t hash = hash_ ^ (length_ * kMultiplier);
  std::uint64_t tail = 0;
  // Goes from the last byte to the first, so carry_[0] ends up lowest: bytes 01 02 give 0x0201.
  for (unsigned i = carried_; i-- > 0;) tail = (tail << 8) | carry_[i];
  if (carried_ > 0) {
    hash ^= tail;
    hash *= kMultiplier;
  }
  hash ^= hash >> kShift;
  hash *= kMultiplier;
  return hash ^ (hash >> kShift);
}

std::uint64_t contentHash(std::string_view text) {
  ContentHash hash;
  hash.add(text);
  return hash.value();
}

}  // namespace velmora
