// The bridge's message envelope: what a page call must hold, and the answer it gets.
#include "commands/bridge_message.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

constexpr const char* kToken = "0f3c-token";

struct EnvelopeCase {
  const char* name;
  std::string message;
  json answer;
};

class Envelope : public HostTest, public ::testing::WithParamInterface<EnvelopeCase> {};

TEST_P(Envelope, AnswersOneCall) {
  EXPECT_EQ(json::parse(answerBridgeMessage(host, kToken, GetParam().message)), GetParam().answer);
}

const json kInvalid = {{"ok", false}, {"error", "Appel invalide"}};
const json kRefused = {{"ok", false}, {"error", "Appel refusé"}};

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

}  // namespace
}  // namespace velmora::testing
