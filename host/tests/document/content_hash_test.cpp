// The hash that recognises a document written in pieces when it is read back whole.
#include "commands/document/content_hash.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace velmora::testing {
namespace {

std::uint64_t hashInPieces(const std::string& text, std::mt19937& random) {
  ContentHash hash;
  // The header has no step because the piece just drawn sets it. An empty text never enters the
  // loop, so the value of a fresh hash must equal `contentHash("")`.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 20)(random);
    // `substr` clamps the last piece: with 7 bytes, draws of 5 and 20 add 5 and then 2. A draw of
    // 0 adds an empty piece, which must change nothing.
    hash.add(std::string_view(text).substr(start, size));
    start += size;
  }
  return hash.value();
}

TEST(ContentHash, IsTheSameHoweverTheTextIsCut) {
  std::mt19937 random(7);
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 63u, 64u, 1000u}) {
    std::string text(length, '\0');
    for (auto& byte : text) byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    for (int cut = 0; cut < 20; ++cut) EXPECT_EQ(hashInPieces(text, random), contentHash(text)) << length;
  }
}

TEST(ContentHash, TellsApartTextsThatDifferInOneByteOrInLength) {
  const std::string text = "{\"tasks\": [{\"id\": \"1\", \"status\": \"todo\"}]}";
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string changed = text;
    // Flips the lowest bit, the smallest change a byte can have, such as `1` becoming `0`.
    changed[at] ^= 1;
    EXPECT_NE(contentHash(changed), contentHash(text)) << at;
  }
  // Zero bytes differ only in number, so a hash that padded its tail with zeros and ignored the
  // length would confuse them.
  EXPECT_NE(contentHash(std::string(1, '\0')), contentHash(std::string(2, '\0')));
  EXPECT_NE(contentHash(""), contentHash(std::string(8, '\0')));
}

}  // namespace
}  // namespace velmora::testing
