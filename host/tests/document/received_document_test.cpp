// Documents the page sends against the last one it sent: rebuilt exactly, or refused and asked for whole.
#include "commands/document/received_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "commands/bridge_message.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

SentDocument whole(std::vector<DocumentPart> parts, double length) { return {std::nullopt, std::move(parts), length}; }

// The base every case is sent against: four pieces, the first document received (id 1).
const std::vector<DocumentPart> kBase = {std::string("{\n"), std::string("\"a\": 1"), std::string(",\n"),
                                         std::string("\"b\": \"é😀\"\n}")};
const std::string kBaseText = "{\n\"a\": 1,\n\"b\": \"é😀\"\n}";
constexpr double kBaseLength = 22;  // é is one unit, the emoji two

struct RebuildCase {
  const char* name;
  std::vector<DocumentPart> parts;
  double length;
  std::optional<std::string> text;  // none when refused
  RebuildError error = RebuildError::badReference;
  double base = 1;
};

class Rebuild : public ::testing::TestWithParam<RebuildCase> {
 protected:
  ReceivedDocument received;
  void SetUp() override {
    auto first = received.receive(whole(kBase, kBaseLength));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->text, kBaseText);
    ASSERT_EQ(first->id, 1u);
  }
};

TEST_P(Rebuild, GivesTheTextOrRefusesAndForgetsTheBase) {
  const RebuildCase& c = GetParam();
  auto rebuilt = received.receive({c.base, c.parts, c.length});
  if (c.text) {
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->text, *c.text);
    EXPECT_EQ(rebuilt->id, 2u);
    // The new document is the base now, and the old one is gone.
    std::vector<DocumentPart> same;
    for (size_t i = 0; i < c.parts.size(); ++i) same.emplace_back(static_cast<double>(i));
    auto again = received.receive({2, same, c.length});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, *c.text);
    EXPECT_EQ(received.receive({1, {}, 0}).error(), RebuildError::unknownBase);
    return;
  }
  ASSERT_FALSE(rebuilt);
  EXPECT_EQ(rebuilt.error(), c.error);
  EXPECT_EQ(received.receive({1, {}, 0}).error(), RebuildError::unknownBase);  // a refusal forgets the base
  EXPECT_TRUE(received.receive(whole(kBase, kBaseLength)));                    // a whole document goes
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, Rebuild,
    ::testing::Values(
        RebuildCase{"Identical", {0.0, 1.0, 2.0, 3.0}, kBaseLength, kBaseText},
        RebuildCase{
            "OnePieceChanged", {0.0, std::string("\"a\": 22"), 2.0, 3.0}, 23, "{\n\"a\": 22,\n\"b\": \"é😀\"\n}"},
        RebuildCase{"PiecesInserted",
                    {0.0, 1.0, 2.0, std::string("\"c\": 3"), 2.0, 3.0},
                    30,
                    "{\n\"a\": 1,\n\"c\": 3,\n\"b\": \"é😀\"\n}"},
        RebuildCase{"PiecesRemoved", {0.0, 3.0}, 14, "{\n\"b\": \"é😀\"\n}"},
        RebuildCase{"AllNew", {std::string("{}")}, 2, "{}"}, RebuildCase{"Empty", {}, 0, ""},
        RebuildCase{"UnknownBase", {0.0}, 2, std::nullopt, RebuildError::unknownBase, 7},
        RebuildCase{"BaseNotAWholeNumber", {0.0}, 2, std::nullopt, RebuildError::unknownBase, 1.5},
        RebuildCase{"PlaceOutOfRange", {0.0, 4.0}, 2, std::nullopt},
        RebuildCase{"PlaceNegative", {-1.0}, 2, std::nullopt},
        RebuildCase{"PlaceNotAWholeNumber", {0.5}, 2, std::nullopt}, RebuildCase{"PlaceNaN", {kNaN}, 2, std::nullopt},
        RebuildCase{"PlaceInfinite", {kInfinity}, 2, std::nullopt},
        RebuildCase{"LengthShort", {0.0, 1.0, 2.0, 3.0}, kBaseLength - 1, std::nullopt, RebuildError::wrongLength},
        RebuildCase{"LengthNotAWholeNumber", {0.0}, 2.5, std::nullopt, RebuildError::wrongLength},
        RebuildCase{"LengthNegative", {}, -1, std::nullopt, RebuildError::wrongLength}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceivedDocument, RefusesPlacesInAWholeDocumentAndAnyBaseBeforeTheFirst) {
  ReceivedDocument received;
  EXPECT_EQ(received.receive({1, {std::string("{}")}, 2}).error(), RebuildError::unknownBase);
  EXPECT_EQ(received.receive(whole({0.0}, 0)).error(), RebuildError::badReference);
  auto first = received.receive(whole({std::string("{}")}, 2));
  ASSERT_TRUE(first);
  EXPECT_EQ(received.receive(whole({0.0}, 2)).error(), RebuildError::badReference);
}

// Sent as the page sends them: beside a `save_data` call, through the bridge's answer.
class DocumentSave : public HostTest {
 protected:
  json save(SentDocument sent) {
    const std::string call = R"({"token":"0f3c-token","command":"save_data","args":{}})";
    return json::parse(answer(host, "0f3c-token", DocumentMessage{call, std::move(sent)}).json());
  }
};

TEST_F(DocumentSave, WritesTheRebuiltTextAndNamesItForTheNext) {
  const json first = save(whole(kBase, kBaseLength));
  EXPECT_EQ(first, json({{"ok", true}, {"value", nullptr}, {"document", 1}}));
  EXPECT_EQ(readText(dataDir() / "data.json"), kBaseText);

  const json second = save({1, {0.0, std::string("\"a\": 2"), 2.0, 3.0}, kBaseLength});
  EXPECT_EQ(second, json({{"ok", true}, {"value", nullptr}, {"document", 2}}));
  EXPECT_EQ(readText(dataDir() / "data.json"), "{\n\"a\": 2,\n\"b\": \"é😀\"\n}");
}

TEST_F(DocumentSave, AsksForTheWholeDocumentWhenItCannotRebuildAndLeavesTheFileAlone) {
  ASSERT_EQ(save(whole(kBase, kBaseLength))["ok"], true);
  const json resend = {{"ok", false}, {"error", "Appel invalide"}, {"resend", true}};
  EXPECT_EQ(save({5, {0.0}, 2}), resend);
  EXPECT_EQ(save(whole({std::string("{}")}, 3)), json({{"ok", false}, {"error", "Appel invalide"}}));
  EXPECT_EQ(readText(dataDir() / "data.json"), kBaseText);
}

// The call beside the document is checked by the answer itself, whatever the shell checked before.
TEST_F(DocumentSave, IsRefusedWithoutTheTokenOrBesideAnotherCommand) {
  const auto send = [&](const std::string& call) {
    return json::parse(answer(host, "0f3c-token", DocumentMessage{call, whole(kBase, kBaseLength)}).json());
  };
  EXPECT_EQ(send(R"({"token":"0f3c","command":"save_data"})"), json({{"ok", false}, {"error", "Appel refusé"}}));
  EXPECT_EQ(send(R"({"token":"0f3c-token","command":"load_data"})"),
            json({{"ok", false}, {"error", "Appel invalide"}}));
  EXPECT_FALSE(stdfs::exists(dataDir() / "data.json"));
}

// A large document comes in parts: each kept as the base of the next, unwritten; the last is written whole.
TEST_F(DocumentSave, KeepsADocumentSentInPartsAndWritesItWithTheLast) {
  ASSERT_EQ(save(whole(kBase, kBaseLength))["ok"], true);
  const json first = save({std::nullopt, {std::string("{\n"), std::string("\"a\": 1")}, 8, true});
  EXPECT_EQ(first, json({{"ok", true}, {"value", nullptr}, {"document", 2}}));
  const json second = save({2, {0.0, 1.0, std::string(",\n")}, 10, true});
  EXPECT_EQ(second["document"], 3);
  EXPECT_EQ(readText(dataDir() / "data.json"), kBaseText);          // nothing written meanwhile
  EXPECT_EQ(save({3, {0.0, 1.0, 2.0}, 11, true})["resend"], true);  // a part is checked like a document
  EXPECT_EQ(save({3, {0.0, 1.0, 2.0, std::string("\"b\": 2\n}")}, 18})["resend"], true);  // forgotten since
  EXPECT_EQ(save({std::nullopt, {std::string("{\n"), std::string("\"a\": 1")}, 8, true})["document"], 4);
  EXPECT_EQ(save({4, {0.0, 1.0, std::string(",\n"), std::string("\"b\": 2\n}")}, 18})["document"], 5);
  EXPECT_EQ(readText(dataDir() / "data.json"), "{\n\"a\": 1,\n\"b\": 2\n}");
}

// A write that fails after a good rebuild: the page was not told the new document's id, so nothing can be
// sent against it, and the document before it is no base any more either: the next save comes whole.
TEST_F(DocumentSave, AfterAFailedWriteOnlyAWholeDocumentIsTaken) {
  ASSERT_EQ(save(whole(kBase, kBaseLength))["ok"], true);
  stdfs::rename(dataDir(), executableDir / "kept");
  writeText(dataDir(), "not a folder");
  const json failed = save({1, {0.0, 1.0, 2.0, 3.0}, kBaseLength});
  EXPECT_EQ(failed["ok"], false);
  EXPECT_FALSE(failed.contains("document"));
  stdfs::remove(dataDir());
  stdfs::rename(executableDir / "kept", dataDir());

  EXPECT_EQ(save({1, {0.0, 1.0, 2.0, 3.0}, kBaseLength})["resend"], true);
  EXPECT_EQ(save(whole({std::string("{}")}, 2))["document"], 3);
  EXPECT_EQ(readText(dataDir() / "data.json"), "{}");
}

}  // namespace
}  // namespace velmora::testing
