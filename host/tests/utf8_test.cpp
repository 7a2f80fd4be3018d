// Tests of the UTF-8 checks.
#include "commands/utf8.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Checks two functions against one table of byte strings: whether isValidUtf8 accepts the bytes,
// and what toDisplayText turns them into. Every row runs through the same parameterized test body,
// so a new case needs only a new row. Valid rows expect their text back unchanged, ill-formed ones
// expect replacement characters where the bad bytes stood.
struct Utf8Case {
  std::string bytes;
  bool valid;
  std::string display;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ValidatesAndReplacesIllFormedBytes) {
  EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
  EXPECT_EQ(toDisplayText(GetParam().bytes), GetParam().display);
}

// U+FFFD in UTF-8. The rows expect one for each byte that cannot belong to a sequence: C0 AF gives
// two, and E0 80 AF gives three because 80 may not follow E0.
const std::string replacement = "\xEF\xBF\xBD";

// The explicit length 3 keeps the zero byte inside "a\0b". The last three rows vary the offset: E9
// comes after 16 ASCII bytes, C3 A9 after 8, and E2 9C 93 fills bytes 7 to 9, across an eight-byte
// boundary.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Test,
    ::testing::Values(Utf8Case{"", true, ""}, Utf8Case{"plain", true, "plain"},
                      Utf8Case{"À faire ✓ 🗂", true, "À faire ✓ 🗂"},
                      Utf8Case{std::string("a\0b", 3), true, std::string("a\0b", 3)},
                      Utf8Case{"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},  // U+10FFFF
                      Utf8Case{"caf\xE9", false, "caf" + replacement},         // Latin-1
                      Utf8Case{"\xC3", false, replacement},                    // cut short
                      Utf8Case{"\xC0\xAF", false, replacement + replacement},  // overlong "/"
                      Utf8Case{"\xE0\x80\xAF", false, replacement + replacement + replacement},
                      Utf8Case{"\xED\xA0\x80", false, replacement + replacement + replacement},  // surrogate
                      Utf8Case{"\xF4\x90\x80\x80", false, replacement + replacement + replacement + replacement},
                      Utf8Case{"\x80", false, replacement}, Utf8Case{"\xFF", false, replacement},
                      Utf8Case{"sixteen ascii by\xE9tes", false, "sixteen ascii by" + replacement + "tes"},
                      Utf8Case{"eight by\xC3\xA9 and more", true, "eight by\xC3\xA9 and more"},
                      Utf8Case{"seven b\xE2\x9C\x93 straddles", true, "seven b\xE2\x9C\x93 straddles"}));

}  // namespace
}  // namespace velmora
