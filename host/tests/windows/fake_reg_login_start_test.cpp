// Tests of login start's three outcomes with a fake registry tool.
#include <gtest/gtest.h>
#include <windows.h>

#include "fake_program.h"
#include "platform/executable.h"
#include "platform/os_error.h"
#include "platform/windows/process.h"
#include "platform/windows/wide_text.h"
#include "test_support.h"

// The three outcomes of login start, with a fake "reg" beside this test program (a folder of its own, so no
// other test meets it): the tool succeeds, refuses, or cannot be started.
namespace velmora::testing {
namespace {

using nlohmann::json;

const std::string kRunKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class FakeRegLoginStart : public HostTest {
 protected:
  FakeProgramRecord record;

  void SetUp() override {
    ASSERT_TRUE(stdfs::exists(runningExecutablePath()->parent_path() / "reg.exe")) << "the fake reg is missing";
  }

  CommandOutcome setAutostart(bool enabled) { return run("set_autostart", {{"enabled", enabled}}); }
  std::string executable() const { return displayPath(*runningExecutablePath()); }
};

TEST_F(FakeRegLoginStart, EnablingRunsAddWithTheValueAsOneArgument) {
  EXPECT_SUCCEEDS_WITH(setAutostart(true), nullptr);
  EXPECT_EQ(record.take(),
            (std::vector<std::string>{
                "reg add " + kRunKey + " /v Velmora /t REG_SZ /d \"\\\"" + executable() + "\\\" --autostart\" /f",
                "add", kRunKey, "/v", "Velmora", "/t", "REG_SZ", "/d", "\"" + executable() + "\" --autostart", "/f"}));
}

TEST_F(FakeRegLoginStart, ToolThatRefusesToAddFailsToEnable) {
  ScopedEnv refuse{"VELMORA_FAKE_EXIT_add", "1"};
  EXPECT_FAILS_WITH(setAutostart(true), "Impossible d'activer le démarrage automatique");
}

TEST_F(FakeRegLoginStart, QueryAnswersWhetherTheValueExists) {
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), true);
  EXPECT_EQ(record.take().front(), "reg query " + kRunKey + " /v Velmora");
  ScopedEnv absent{"VELMORA_FAKE_EXIT_query", "1"};
  EXPECT_SUCCEEDS_WITH(run("get_autostart"), false);
}

TEST_F(FakeRegLoginStart, DisablingRunsOnlyTheQueryWhenNoValueExists) {
  ScopedEnv absent{"VELMORA_FAKE_EXIT_query", "1"};
  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_EQ(record.take().front(), "reg query " + kRunKey + " /v Velmora");
}

TEST_F(FakeRegLoginStart, DisablingDeletesTheValue) {
  EXPECT_SUCCEEDS_WITH(setAutostart(false), nullptr);
  EXPECT_EQ(record.take().front(), "reg delete " + kRunKey + " /v Velmora /f");
}

TEST_F(FakeRegLoginStart, ValueThatStaysAfterARefusedDeleteIsReported) {
  ScopedEnv refuse{"VELMORA_FAKE_EXIT_delete", "1"};
  EXPECT_FAILS_WITH(setAutostart(false), "Impossible de désactiver le démarrage automatique");
}

// A program file that cannot be started: the system's reason, as the commands pass it on.
TEST(ToolThatCannotBeStarted, AnswersTheSystemReason) {
  const auto broken = runningExecutablePath()->parent_path() / "velmora-broken-tool.exe";
  writeText(broken, "not a program");
  auto exitCode = windows::runToEnd(L"velmora-broken-tool", L"query");
  stdfs::remove(broken);
  ASSERT_FALSE(exitCode.ok());
  EXPECT_EQ(exitCode.error().code, ERROR_BAD_EXE_FORMAT);
  EXPECT_EQ(osErrorText(exitCode.error()).rfind(" (os error 193)"), osErrorText(exitCode.error()).size() - 15);
}

}  // namespace
}  // namespace velmora::testing
