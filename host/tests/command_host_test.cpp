// Tests of the command table: unknown commands and invalid arguments.
#include "commands/command_host.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Commands are run by name through the host, and both the outcome and what is left behind are
// checked. Two parameterised suites cover calls turned away before they run: names that are not in
// the table, and arguments with a missing or wrongly typed member. The absence of the data folder
// serves as evidence there, because the commands that work on files create it first. The remaining
// tests cover surplus arguments, the two tray flags, which live in the host's memory, and the
// version.
class UnknownCommand : public HostTest, public ::testing::WithParamInterface<const char*> {};

// The rejected name is repeated exactly as it was given, with no trimming or change of case.
TEST_P(UnknownCommand, IsRejectedByName) {
  EXPECT_FAILS_WITH(run(GetParam()), std::string("Command ") + GetParam() + " not found");
  EXPECT_FALSE(stdfs::exists(dataDir()));
}

// Most of these are near misses of load_data: other capitals, a trailing space, no underscore.
// They hold because the lookup is exact. No name generator is given, as a name with a space could
// not be part of a test name; the cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(Names, UnknownCommand,
                         ::testing::Values("nope", "Load_data", "LOAD_DATA", "load_data ", "loadData", ""));

// The expected text is the full error, so a change to its wording has to be made here too.
struct InvalidArgsCase {
  const char* command;
  json args;
  const char* expected;
};

class InvalidArgs : public HostTest, public ::testing::WithParamInterface<InvalidArgsCase> {};

TEST_P(InvalidArgs, AreRejectedBeforeTheCommandRuns) {
  // The parameter is bound by reference, and its three members are taken in the order they are
  // declared.
  const auto& [command, args, expected] = GetParam();
  EXPECT_FAILS_WITH(run(command, args), expected);
  EXPECT_FALSE(stdfs::exists(dataDir())) << "the command ran";
  // The flag starts out false, so a set_close_to_tray call that took the text "true" for a boolean
  // would show here.
  EXPECT_FALSE(host.closeToTray());
}

// A member that is null counts as present with the wrong type, while an absent one is reported as
// missing. Nothing is converted: neither "true" nor 1 passes for a boolean. For arrays of strings
// the error tells a wrong container from a wrong element, and gives the element's index from zero:
// in ["A1B2C3", 7] the 7 is at index 1. In these initialisers {"A1B2C3"} is an array of one
// string, not a string. Arguments sent as an array count as having no members.
INSTANTIATE_TEST_SUITE_P(
    Members, InvalidArgs,
    ::testing::Values(
        InvalidArgsCase{"save_data", json::object(), "invalid args `json` for command `save_data`: missing member"},
        InvalidArgsCase{"save_data",
                        {{"json", 42}},
                        "invalid args `json` for command `save_data`: expected a string, found number"},
        InvalidArgsCase{"save_data",
                        {{"json", nullptr}},
                        "invalid args `json` for command `save_data`: expected a string, found null"},
        InvalidArgsCase{"create_task_folder", json::object(),
                        "invalid args `path` for command `create_task_folder`: missing member"},
        InvalidArgsCase{"create_task_folder",
                        {{"path", "A1B2C3"}},
                        "invalid args `path` for command `create_task_folder`: expected an array of strings, found "
                        "string"},
        InvalidArgsCase{"create_task_folder",
                        {{"path", {"A1B2C3", 7}}},
                        "invalid args `path` for command `create_task_folder`: expected a string, found number at "
                        "index 1"},
        InvalidArgsCase{"move_task_folder",
                        {{"to", {"A1B2C3"}}},
                        "invalid args `from` for command `move_task_folder`: missing member"},
        InvalidArgsCase{"move_task_folder",
                        {{"from", {"A1B2C3"}}},
                        "invalid args `to` for command `move_task_folder`: missing member"},
        InvalidArgsCase{"move_task_folder",
                        {{"from", {"A1B2C3"}}, {"to", {{"nested"}}}},
                        "invalid args `to` for command `move_task_folder`: expected a string, found array at index "
                        "0"},
        InvalidArgsCase{"open_task_folder",
                        {{"path", json::object()}},
                        "invalid args `path` for command `open_task_folder`: expected an array of strings, found "
                        "object"},
        InvalidArgsCase{
            "export_file", {{"content", "x"}}, "invalid args `name` for command `export_file`: missing member"},
        InvalidArgsCase{"export_file",
                        {{"name", "a.csv"}, {"content", true}},
                        "invalid args `content` for command `export_file`: expected a string, found boolean"},
        InvalidArgsCase{"set_autostart",
                        {{"enabled", "true"}},
                        "invalid args `enabled` for command `set_autostart`: expected a boolean, found string"},
        InvalidArgsCase{"set_autostart",
                        {{"enabled", 1}},
                        "invalid args `enabled` for command `set_autostart`: expected a boolean, found number"},
        InvalidArgsCase{"set_close_to_tray",
                        {{"enabled", "true"}},
                        "invalid args `enabled` for command `set_close_to_tray`: expected a boolean, found string"},
        InvalidArgsCase{"set_close_to_tray", json::object(),
                        "invalid args `enabled` for command `set_close_to_tray`: missing member"},
        InvalidArgsCase{"set_close_to_tray", json::array({true}),
                        "invalid args `enabled` for command `set_close_to_tray`: missing member"}));

TEST_F(HostTest, IgnoresMembersACommandDoesNotUse) {
  // The text given for path would be an error for create_task_folder; save_data does not use that
  // member, so its type is not looked at.
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", "{}"}, {"extra", 1}, {"path", "not an array"}}), nullptr);
  EXPECT_EQ(readText(dataDir() / "data.json"), "{}");
  EXPECT_SUCCEEDS_WITH(run("app_version", {{"unused", true}}), "1.0.0");
}

// Each step starts from the state the one before left, so their order matters.
TEST_F(HostTest, CloseToTrayFlagFollowsTheLastValidCall) {
  EXPECT_FALSE(host.closeToTray());
  EXPECT_SUCCEEDS_WITH(run("set_close_to_tray", {{"enabled", true}}), nullptr);
  EXPECT_TRUE(host.closeToTray());
  // The text "false" is sent while the flag is on: had it been read as a boolean, the flag would
  // have gone off, and the next check would see it.
  EXPECT_FALSE(run("set_close_to_tray", {{"enabled", "false"}}).ok);
  EXPECT_TRUE(host.closeToTray()) << "a rejected call must keep the flag";
  EXPECT_SUCCEEDS_WITH(run("set_close_to_tray", {{"enabled", false}}), nullptr);
  EXPECT_FALSE(host.closeToTray());
  EXPECT_FALSE(stdfs::exists(dataDir())) << "the flag is never written to disk";
}

// The command only reports what setTrayAvailable stored last; the fixture's host starts with the
// tray available. Setting it back to true shows that a tray can return after it was lost.
TEST_F(HostTest, TrayAvailabilityIsWhatTheShellLastSaid) {
  EXPECT_SUCCEEDS_WITH(run("get_tray_available"), true);
  host.setTrayAvailable(false);
  EXPECT_SUCCEEDS_WITH(run("get_tray_available"), false);
  host.setTrayAvailable(true);
  EXPECT_SUCCEEDS_WITH(run("get_tray_available"), true);
  EXPECT_FALSE(stdfs::exists(dataDir()));
}

// The same version is also expected by IgnoresMembersACommandDoesNotUse above and by a test in
// data_directory_test.cpp, so the three change together.
TEST_F(HostTest, AnswersTheProductVersion) { EXPECT_SUCCEEDS_WITH(run("app_version"), "1.0.0"); }

}  // namespace
}  // namespace velmora::testing
