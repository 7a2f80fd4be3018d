// The bridge's message envelope: what a page call must hold, and the answer it gets.
#include "commands/bridge_message.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Raw page messages go to the three entry points of the bridge, and the whole reply is compared,
// error texts included. Ordinary calls run against the host of HostTest and answer JSON text; a
// document message is only admitted or refused, with no host at all; a document request answers a
// status, a body and a content type. The same expected token is given to each. The last test
// changes data.json between its requests, so its steps depend on their order.
constexpr const char* kToken = "0f3c-token";

// The message is kept as raw text, not as json, so that a case can hold a broken one. The name
// becomes part of the test's name: letters and digits only, and no two alike.
struct EnvelopeCase {
  const char* name;
  std::string message;
  json answer;
};

// HostTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring a second one.
class Envelope : public HostTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(Envelope, AnswersOneCall) {
  // Parsing the reply first leaves spacing and member order out of the comparison, while an extra
  // or missing member still fails.
  EXPECT_EQ(json::parse(answer(host, kToken, GetParam().message).json()), GetParam().answer);
}

// A list of pairs that each start with a string builds a JSON object, here the whole reply and not
// just a part of it.
const json kInvalid = {{"ok", false}, {"error", "Appel invalide"}};
const json kRefused = {{"ok", false}, {"error", "Appel refusé"}};

// The wrong token is the beginning of the right one, so a match on a prefix is not enough. A
// missing or non-text token is refused like a wrong one, while a missing or non-text command under
// the right token is invalid. A command with nothing to return still answers a null value.
INSTANTIATE_TEST_SUITE_P(
    Calls, Envelope,
    ::testing::Values(EnvelopeCase{"NotJson", "{\"token\":", kInvalid}, EnvelopeCase{"NotAnObject", "[1,2]", kInvalid},
                      EnvelopeCase{"NoCommand", R"({"token":"0f3c-token"})", kInvalid},
                      EnvelopeCase{"CommandNotText", R"({"token":"0f3c-token","command":7})", kInvalid},
                      EnvelopeCase{"NoToken", R"({"command":"app_version"})", kRefused},
                      EnvelopeCase{"WrongToken", R"({"token":"0f3c","command":"app_version"})", kRefused},
                      EnvelopeCase{"TokenNotText", R"({"token":1,"command":"app_version"})", kRefused},
                      EnvelopeCase{"UnknownCommand",
                                   R"({"token":"0f3c-token","command":"nope"})",
                                   {{"ok", false}, {"error", "Command nope not found"}}},
                      // Arguments that are not an object are taken as none: the command then names what it misses.
                      EnvelopeCase{
                          "ArgumentsNotAnObject",
                          R"({"token":"0f3c-token","command":"set_close_to_tray","args":[true]})",
                          {{"ok", false},
                           {"error", "invalid args `enabled` for command `set_close_to_tray`: missing member"}}},
                      EnvelopeCase{"Success",
                                   R"({"token":"0f3c-token","command":"set_close_to_tray","args":{"enabled":true}})",
                                   {{"ok", true}, {"value", nullptr}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty refusal means the message is admitted. Only the number of parts is given, since the
// check takes no parts.
struct DocumentMessageCase {
  const char* name;
  std::string call;
  std::size_t partCount;
  std::optional<std::string> refusal;
};

class DocumentMessage : public ::testing::TestWithParam<DocumentMessageCase> {};

// Checked before a single part is read: the token first, then what the call asks and how large the message is.
TEST_P(DocumentMessage, IsCheckedBeforeItsPartsAreRead) {
  // The error is read only when the check failed. Comparing optionals catches both an unexpected
  // refusal and a missing one.
  auto checked = admitDocument(kToken, GetParam().call, GetParam().partCount);
  EXPECT_EQ(checked ? std::nullopt : std::optional(checked.error()), GetParam().refusal);
}

const std::string kSave = R"({"token":"0f3c-token","command":"save_data","args":{}})";
// The filler alone is as long as the limit, so the JSON around it takes the call past it. Token
// and command are right, which leaves the length as the only ground for refusal.
const std::string kLongCall =
    R"({"token":"0f3c-token","command":"save_data","args":{"x":")" + std::string(kMaxDocumentCall, 'x') + "\"}}";

// The limit on parts is inclusive: kMaxDocumentParts passes, one more is refused. With both a
// wrong token and too many parts, the token's refusal is the one answered.
INSTANTIATE_TEST_SUITE_P(
    Messages, DocumentMessage,
    ::testing::Values(DocumentMessageCase{"Save", kSave, 3, std::nullopt},
                      DocumentMessageCase{"AsManyPartsAsAllowed", kSave, kMaxDocumentParts, std::nullopt},
                      DocumentMessageCase{"TooManyParts", kSave, kMaxDocumentParts + 1, "Appel invalide"},
                      DocumentMessageCase{"WrongTokenWithTooManyParts", R"({"token":"0f3c","command":"save_data"})",
                                          kMaxDocumentParts + 1, "Appel refusé"},
                      DocumentMessageCase{"NoToken", R"({"command":"save_data"})", 1, "Appel refusé"},
                      DocumentMessageCase{"AnotherCommand", R"({"token":"0f3c-token","command":"load_data"})", 1,
                                          "Appel invalide"},
                      DocumentMessageCase{"CallNotJson", "{", 1, "Appel invalide"},
                      DocumentMessageCase{"CallTooLong", kLongCall, 1, "Appel invalide"}),
    [](const auto& info) { return std::string(info.param.name); });

// The page's request for the stored document: refused without the token, else the document as the page loads it.
using DocumentRequest = HostTest;

TEST_F(DocumentRequest, AnswersTheStoredTextOnlyWithTheToken) {
  // JSON is announced for status 200 alone; the empty answer and the errors are plain text.
  const auto expect = [&](std::optional<std::string_view> token, int status, const std::string& body) {
    const DocumentResponse response = answerDocumentRequest(host, kToken, token);
    EXPECT_EQ(response.status, status);
    EXPECT_EQ(response.body, body);
    EXPECT_STREQ(response.contentType, status == 200 ? "application/json; charset=utf-8" : "text/plain; charset=utf-8");
  };
  expect(std::nullopt, 403, "Appel refusé");
  expect("0f3c", 403, "Appel refusé");
  // The token is right but nothing is stored yet, which is an empty 204 and not an error.
  expect(kToken, 204, "");
  stdfs::create_directories(dataDir());
  writeText(dataDir() / "data.json", "{\n  \"version\": 1\n}");
  // The stored line break and spaces are gone: the page gets the document in compact form.
  expect(kToken, 200, "{\"version\":1}");
  // The byte E9 opens a three-byte sequence in UTF-8, but a quote follows it, so the text is
  // invalid and the request fails instead of sending it on.
  writeText(dataDir() / "data.json", "{\"title\":\"caf\xe9\"}");
  expect(kToken, 500, "stream did not contain valid UTF-8");
}

}  // namespace
}  // namespace velmora::testing
