// Tests of command-line quoting and of starting programs on Windows.
#include "platform/windows/process.h"

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <shellapi.h>

#include "fake_program.h"
#include "platform/executable.h"
#include "platform/os_error.h"
#include "platform/windows/wide_text.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using windows::narrow;
using windows::quoteArgument;

// Each argument as CommandLineToArgvW reads it back from the quoted text, after a program name.
std::vector<std::wstring> parsedBack(const std::wstring& arguments) {
  int count = 0;
  // The first word of a command line is parsed by simpler rules, without backslash escapes, so a
  // plain program name goes in front and is dropped again below by starting at parsed + 1.
  wchar_t** parsed = CommandLineToArgvW((L"program " + arguments).c_str(), &count);
  std::vector<std::wstring> result(parsed + 1, parsed + count);
  // The array and its strings are one block owned by the caller, so it is freed once, after the
  // copies are made.
  LocalFree(parsed);
  return result;
}

// Backslashes count as escapes only in front of a quote, so the list has them alone, doubled,
// before a quote and at the end, where a closing quote may follow. The empty argument is there
// because it vanishes from a command line unless quoted.
const std::vector<std::wstring> awkwardArguments{L"plain",
                                                 L"",
                                                 L"a b",
                                                 L"a\tb",
                                                 L"a\"b",
                                                 L"\"",
                                                 L"\"\"",
                                                 L"a\\b",
                                                 L"a\\\\b",
                                                 L"a\\\"b",
                                                 L"a\\\\\"b",
                                                 L"trailing\\",
                                                 L"trailing\\\\",
                                                 L"a b\\",
                                                 L"C:\\Program Files\\Velmora\\",
                                                 L"\\\\serveur\\partage",
                                                 L"\u00e9t\u00e9 \u2713 \U0001F5C2",
                                                 L"--autostart",
                                                 L"/select,\"C:\\a b\""};

TEST(CommandLineQuoting, EveryArgumentComesBackUnchanged) {
  for (const std::wstring& argument : awkwardArguments) {
    EXPECT_EQ(parsedBack(quoteArgument(argument)), std::vector<std::wstring>{argument}) << narrow(argument);
  }
  // Joined together, a wrong quote in one argument would also swallow or split its neighbours,
  // which the single checks above cannot show.
  EXPECT_EQ(parsedBack(windows::quoteArguments(awkwardArguments)), awkwardArguments);
}

struct QuotedCase {
  const wchar_t* argument;
  const wchar_t* quoted;
};

TEST(CommandLineQuoting, QuotesOnlyWhatNeedsIt) {
  for (const auto& [argument, quoted] :
       {QuotedCase{L"plain", L"plain"}, QuotedCase{L"C:\\a\\b", L"C:\\a\\b"}, QuotedCase{L"", L"\"\""},
        QuotedCase{L"a b", L"\"a b\""}, QuotedCase{L"a\"b", L"\"a\\\"b\""}, QuotedCase{L"a b\\", L"\"a b\\\\\""},
        QuotedCase{L"a\\\"b", L"\"a\\\\\\\"b\""}}) {
    EXPECT_EQ(quoteArgument(argument), quoted) << narrow(argument);
  }
}

// Here the started program's own argument parsing is the judge instead of CommandLineToArgvW. The
// record is expected to hold the raw command line first, then one entry for each argument,
// including the empty one.
TEST(StartedProgram, ReceivesEachArgumentUnchangedThroughTheCRuntime) {
  FakeProgramRecord record;
  auto exitCode = windows::runToEnd(L"explorer", windows::quoteArguments(awkwardArguments));
  ASSERT_TRUE(exitCode.ok()) << osErrorText(exitCode.error());
  std::vector<std::string> expected{"explorer " + narrow(windows::quoteArguments(awkwardArguments))};
  for (const std::wstring& argument : awkwardArguments) expected.push_back(narrow(argument));
  EXPECT_EQ(record.take(), expected);
}

TEST(StartedProgram, ExitCodeIsAnsweredAfterItsOutputIsDrained) {
  // An exit code other than 0 is still a successful result holding that code; an error means that
  // the program could not be started, as in the next test.
  for (const char* code : {"0", "1", "3"}) {
    ScopedEnv exit{"VELMORA_FAKE_EXIT", code};
    auto exitCode = windows::runToEnd(L"explorer", L"query");
    ASSERT_TRUE(exitCode.ok());
    EXPECT_EQ(*exitCode, std::stoul(code));
  }
}

TEST(StartedProgram, MissingProgramCannotBeStarted) {
  auto exitCode = windows::runToEnd(L"velmora-no-such-tool", L"");
  ASSERT_FALSE(exitCode.ok());
  EXPECT_EQ(exitCode.error().code, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(isNotFound(exitCode.error()));
  EXPECT_FALSE(windows::startDetached(L"velmora-no-such-tool", L"").ok());
}

TEST(StartedProgram, IsNeverTakenFromTheCurrentFolder) {
  TempFolder elsewhere;
  const auto fake = runningExecutablePath()->parent_path() / "explorer.exe";
  // The copy is a real program under a name used nowhere else, so a search that finds it can only
  // have looked in the current folder.
  stdfs::copy_file(fake, elsewhere / "velmora-planted.exe");
  const auto earlier = stdfs::current_path();
  stdfs::current_path(elsewhere.path());
  auto found = windows::findProgram(L"velmora-planted");
  // Put back before the check and before the temporary folder goes, since Windows does not remove
  // a folder that is some process's current one.
  stdfs::current_path(earlier);
  EXPECT_FALSE(found.ok());
}

TEST(StartedProgram, SystemToolsAreFoundInTheSystemFolder) {
  auto reg = windows::findProgram(L"reg");
  ASSERT_TRUE(reg.ok());
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  EXPECT_EQ(stdfs::path(*reg), stdfs::path(system) / "reg.exe");
}

}  // namespace
}  // namespace velmora::testing
