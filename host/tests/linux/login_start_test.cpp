// Tests of starting the program at login.
#include "commands/login_start.h"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/executable.h"
#include "platform/linux/desktop_entry.h"
#include "platform/login_entry.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

class LoginStartTest : public HostTest {
 protected:
  TempFolder config;
  // Points the autostart folder into a temporary one, so that switching login start on and off
  // does not touch the entry of the user running the tests.
  ScopedEnv configHome{"XDG_CONFIG_HOME", config.path().string()};

  stdfs::path entry() const { return config / "autostart" / "velmora.desktop"; }
  CommandOutcome setAutostart(bool enabled) { return run("set_autostart", {{"enabled", enabled}}); }
};

TEST_F(LoginStartTest, OnOnAgainOffAndOffWhenAbsent) {
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);

  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);
  const std::string written = readText(entry());

  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  // Enabling twice must give the same bytes, and the count that follows shows that neither a
  // second entry nor a temporary file stays in the folder.
  EXPECT_EQ(readText(entry()), written);
  EXPECT_EQ(std::distance(stdfs::directory_iterator(config / "autostart"), {}), 1) << "one entry, no leftovers";

  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_FALSE(stdfs::exists(entry()));
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);

  // Switching off what is already off succeeds, so a caller need not ask for the state first.
  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_FALSE(stdfs::exists(dataDir())) << "login start touches no data file";
}

TEST_F(LoginStartTest, EntryStartsThisExecutableHidden) {
  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  const std::string text = readText(entry());
  // With a start position of 0, rfind can match only at the very beginning, so this is a test for
  // a prefix.
  EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nName=Velmora\n"), std::string::npos) << text;
  // The line breaks on both sides pin the whole line: the quoted path, one space, the flag and
  // nothing after it.
  EXPECT_NE(text.find("\nExec=\"" + runningExecutablePath()->string() + "\" --autostart\n"), std::string::npos) << text;
}

TEST_F(LoginStartTest, EntryOfAnotherCopyCountsAsOn) {
  stdfs::create_directories(entry().parent_path());
  writeText(entry(), "[Desktop Entry]\nType=Application\nName=Velmora\nExec=\"/elsewhere/velmora\" --autostart\n");
  // The entry names another path and still counts as on, so the state does not depend on which
  // copy wrote it.
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);
  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_NE(readText(entry()).find(runningExecutablePath()->string()), std::string::npos)
      << "enabling again stores the current path";
}

TEST_F(LoginStartTest, EntryThatCannotBeWrittenFailsToEnable) {
  // A plain file takes the name of the autostart folder, so neither the folder nor an entry in it
  // can be created. The state must then still read as off.
  writeText(config / "autostart", "a file where the folder should be");
  EXPECT_FAILS_WITH(setAutostart(true), "Impossible d'activer le démarrage automatique");
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);
}

TEST_F(LoginStartTest, EntryThatCannotBeRemovedIsReported) {
  // This makes velmora.desktop itself a folder with something in it. It exists, so login start
  // counts as on, but it cannot be removed as a file, and Linux answers with error 21, EISDIR.
  stdfs::create_directories(entry() / "something");
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);
  EXPECT_FAILS_WITH(setAutostart(false), "Is a directory (os error 21)");
}

TEST_F(LoginStartTest, WithoutXdgConfigHomeTheEntryGoesUnderHome) {
  TempFolder home;
  ScopedEnv homeEnv{"HOME", home.path().string()};
  // An unset variable and a relative one must behave alike: both fall back to .config under the
  // home folder. Each pass ends with the entry removed, so the second starts from the same state
  // as the first.
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), std::optional<std::string>("relative")}) {
    ScopedEnv unset{"XDG_CONFIG_HOME", value};
    EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
    EXPECT_TRUE(stdfs::exists(home / ".config/autostart/velmora.desktop"));
    EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
    EXPECT_FALSE(stdfs::exists(home / ".config/autostart/velmora.desktop"));
  }
}

// With no place for an entry, reading gives off and switching off has nothing to do, so both
// succeed. Only enabling needs the folder and fails.
TEST_F(LoginStartTest, NoConfigFolderAtAllMeansOffAndCannotEnable) {
  ScopedEnv noConfig{"XDG_CONFIG_HOME", std::nullopt};
  ScopedEnv noHome{"HOME", std::nullopt};
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);
  EXPECT_FAILS_WITH(setAutostart(true), "Impossible d'activer le démarrage automatique");
  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
}

struct ExecCase {
  const char* executable;
  const char* exec;
};

class ExecQuoting : public ::testing::TestWithParam<ExecCase> {};

// The Exec value as written in the file: quoting of the argument first, then the escapes of string values.
TEST_P(ExecQuoting, PassesThePathUnchanged) { EXPECT_EQ(autostartExecValue(GetParam().executable), GetParam().exec); }

// Two layers of escaping add up. A quote in the path becomes \" inside the quoted argument, and
// the string escape then doubles the backslash, giving \\". A single backslash becomes two and
// then four. A percent sign is doubled because it would otherwise start a field code. A real line
// break is written as a backslash and an n, while ; | and & need only the surrounding quotes.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecQuoting,
    ::testing::Values(ExecCase{"/opt/velmora/velmora", R"("/opt/velmora/velmora" --autostart)"},
                      ExecCase{"/home/léa/Mes outils/velmora", R"("/home/léa/Mes outils/velmora" --autostart)"},
                      ExecCase{"/a\"b/velmora", R"("/a\\"b/velmora" --autostart)"},
                      ExecCase{"/a$HOME`id`/velmora", R"("/a\\$HOME\\`id\\`/velmora" --autostart)"},
                      ExecCase{"/a\\b/velmora", R"("/a\\\\b/velmora" --autostart)"},
                      ExecCase{"/100%/velmora", R"("/100%%/velmora" --autostart)"},
                      ExecCase{"/a\nb/velmora", R"("/a\nb/velmora" --autostart)"},
                      ExecCase{"/a;b|c&d/velmora", R"("/a;b|c&d/velmora" --autostart)"}));

// The entry as the desktop session reads and runs it, for a program in a folder whose name needs every escape.
TEST_F(LoginStartTest, DesktopSessionStartsTheProgramAtItsExactPathWithTheFlag) {
  const auto folder = config / "Mes \"outils\" $HOME `id` \\ d";
  // The name ends in a backslash, which would swallow the closing quote of the Exec argument if it
  // were not escaped.
  const auto program = folder / "velmora \\";
  const auto record = config / "started-with";
  stdfs::create_directories(folder);
  // The program is a script that writes its own path and then its arguments, one per line. It
  // writes to a .part file and renames it, so once the record exists it is complete and the
  // polling below cannot read half of it.
  writeText(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record.string() + ".part'\nmv '" +
                         record.string() + ".part' '" + record.string() + "'\n");
  stdfs::permissions(program, stdfs::perms::owner_all);
  // The entry is written directly rather than through set_autostart, which would store the path of
  // the running test executable.
  ASSERT_TRUE(login::writeEntry(program).ok());

  g_autoptr(GDesktopAppInfo) app = g_desktop_app_info_new_from_filename(entry().c_str());
  ASSERT_NE(app, nullptr) << readText(entry());
  ASSERT_TRUE(g_app_info_launch(G_APP_INFO(app), nullptr, nullptr, nullptr));
  // The launch does not wait for the program to finish, so this looks for the record every 10 ms,
  // 500 times at most, or about 5 seconds.
  for (int i = 0; i < 500 && !stdfs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(readText(record), program.string() + "\n--autostart\n");
}

}  // namespace
}  // namespace velmora::testing
