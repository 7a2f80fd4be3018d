// Tests of the document's compact form for the page.
#include "commands/document/compact_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace velmora {
namespace {

// `text` goes in and `compact` is the exact output expected. The two are equal where there is no
// space to drop, as with `0`.
struct CompactCase {
  std::string text;
  std::string compact;
};

class CompactJsonTest : public ::testing::TestWithParam<CompactCase> {};

TEST_P(CompactJsonTest, DropsOnlyTheSpaceBetweenTokens) {
  const auto compact = compactJson(GetParam().text);
  // Stops the case here on a refusal, since the next lines dereference the optional.
  ASSERT_TRUE(compact.has_value()) << GetParam().text;
  EXPECT_EQ(*compact, GetParam().compact);
  // Checks the table as well as the function: an expected text with a slip that changed its
  // meaning would fail here. Repeated keys resolve alike on both sides, because the same parser
  // reads both.
  EXPECT_EQ(nlohmann::json::parse(*compact), nlohmann::json::parse(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Values, CompactJsonTest,
    ::testing::Values(
        CompactCase{"{\n  \"version\": 1,\n  \"tasks\": [\n    {\n      \"id\": \"a\"\n    }\n  ]\n}\n",
                    R"({"version":1,"tasks":[{"id":"a"}]})"},
        CompactCase{" \t\r\n[ ]\n", "[]"}, CompactCase{"{ }", "{}"}, CompactCase{"0", "0"},
        CompactCase{" \"x\" ", "\"x\""},
        // Space, escapes and punctuation inside strings stay as they are.
        CompactCase{R"({ "a b" : " , : { [ \" \\ \/ \b\f\n\r\t \u00e9\uD83D\uDE00 " })",
                    R"({"a b":" , : { [ \" \\ \/ \b\f\n\r\t \u00e9\uD83D\uDE00 "})"},
        CompactCase{"[ \"À faire ✓ 🗂\" , \"\" ]", "[\"À faire ✓ 🗂\",\"\"]"},
        CompactCase{"[ -0 , 12.5e+3 , 1E-2 , -0.0 , true , false , null ]", "[-0,12.5e+3,1E-2,-0.0,true,false,null]"},
        CompactCase{R"({"a":1,"a":2,"__proto__":{"x":[[],[{}]]}})",  // repeated keys are left to the parser
                    R"({"a":1,"a":2,"__proto__":{"x":[[],[{}]]}})"}));

TEST(CompactJson, LeavesAnythingButOneJsonValueAlone) {
  // The elements are `std::string` so that the entry built with a length keeps its NUL byte. From
  // a bare literal it would end at the NUL and merely repeat the `[` case.
  for (const std::string& text : std::vector<std::string>{
           "",
           " \n",
           "\xEF\xBB\xBF{}",
           "{} {}",
           "1 2",
           "[1,]",
           "[,1]",
           "{,}",
           "{\"a\" 1}",
           "{\"a\":}",
           "{\"a\":1,}",
           "{1:2}",
           "['a']",
           "[01]",
           "[1.]",
           "[.5]",
           "[-]",
           "[1e]",
           "[+1]",
           "[NaN]",
           "[tru]",
           "[True]",
           "[nul]",
           "[\"a]",
           "\"\\x\"",
           "\"\\u12\"",
           "\"\\u12g4\"",
           "\"tab\there\"",
           "\"nl\nhere\"",
           "[",
           "]",
           "{\"a\":[}]",
           "[1}",
           "{\"a\":1]",
           std::string("[\0]", 3),
           "// note\n{}",
           "{}\n,",
       }) {
    EXPECT_EQ(compactJson(text), std::nullopt) << text;
  }
}

TEST(CompactJson, TakesALoneSurrogateEscapeAsThePageDoes) {
  // Kept out of the table above because that test also parses each text with nlohmann, which
  // rejects a lone surrogate. Here only the characters are compared.
  EXPECT_EQ(compactJson("[ \"\\ud800\" ]"), "[\"\\ud800\"]");
}

TEST(CompactJson, TakesDeepNestingWithoutRecursion) {
  // Deep enough that one stack frame per level would exhaust a usual thread stack, so nesting has
  // to be tracked in memory that can grow.
  const size_t depth = 1'000'000;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_EQ(compactJson(deep), deep);
  // One bracket short: 1,000,000 opened and 999,999 closed. Only the end of the text reveals it.
  EXPECT_EQ(compactJson(std::string(depth, '[') + std::string(depth - 1, ']')), std::nullopt);
}

}  // namespace
}  // namespace velmora
