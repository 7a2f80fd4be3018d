// Tests of the file manager without a session bus.
#include "platform/file_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "platform/linux/spawn.h"
#include "platform/os_error.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

// The desktop file manager with a fake `xdg-open` first on PATH and no session bus to ask.
class DesktopFileManagerTest : public ::testing::Test {
 protected:
  TempFolder bin;
  TempFolder work;
  ScopedEnv path{"PATH", bin.path().string() + ":/usr/bin:/bin"};
  ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (work / "no-bus").string()};
  std::shared_ptr<FileManager> fileManager = desktopFileManager();

  stdfs::path record() const { return work / "xdg-open.args"; }

  void installScript(const std::string& name, const std::string& body) {
    const auto script = bin / name;
    writeText(script, body);
    stdfs::permissions(script, stdfs::perms::owner_all);
  }

  void installFakeXdgOpen() {
    installScript("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record().string() + ".part'\nmv '" +
                                  record().string() + ".part' '" + record().string() + "'\n");
  }

  // The fake runs on its own, detached: wait for what it wrote.
  std::string recordedArguments() {
    for (int i = 0; i < 500 && !stdfs::exists(record()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readText(record());
  }
};

TEST_F(DesktopFileManagerTest, OpensAFolderWithXdgOpen) {
  installFakeXdgOpen();
  const auto folder = work / "Mes tâches";
  ASSERT_TRUE(fileManager->openFolder(folder).ok());
  EXPECT_EQ(recordedArguments(), "1\n" + folder.string() + "\n");
}

TEST_F(DesktopFileManagerTest, ShowsAFileByOpeningItsFolderWhenNoFileManagerIsOnTheBus) {
  installFakeXdgOpen();
  ASSERT_TRUE(fileManager->showFile(work / "Exports" / "backup.json").ok());
  EXPECT_EQ(recordedArguments(), "1\n" + (work / "Exports").string() + "\n");
}

TEST_F(DesktopFileManagerTest, FailsWhenXdgOpenIsMissing) {
  ScopedEnv onlyBin{"PATH", bin.path().string()};
  auto opened = fileManager->openFolder(work.path());
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(osErrorText(opened.error()), "No such file or directory (os error 2)");
}

TEST_F(DesktopFileManagerTest, FailsWhenXdgOpenCannotBeExecuted) {
  // Found on PATH, but its interpreter does not exist: the failure is reported from the started child.
  installScript("xdg-open", "#!/nonexistent/interpreter\n");
  auto opened = fileManager->openFolder(work.path());
  ASSERT_FALSE(opened.ok());
  EXPECT_EQ(opened.error().code, ENOENT);
}

TEST_F(DesktopFileManagerTest, SkipsAFileOnPathThatIsNotExecutable) {
  writeText(bin / "xdg-open", "#!/bin/sh\n");
  stdfs::permissions(bin / "xdg-open", stdfs::perms::owner_read | stdfs::perms::owner_write);
  ScopedEnv onlyBin{"PATH", bin.path().string()};
  if (access((bin / "xdg-open").c_str(), X_OK) == 0) GTEST_SKIP() << "this user may execute any file";
  EXPECT_FALSE(fileManager->openFolder(work.path()).ok());
}

// Children of this process that have ended and wait to be reaped.
int zombieChildren() {
  int zombies = 0;
  for (const auto& entry : stdfs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::istringstream stat(readText(entry.path() / "stat"));
    std::string pid, command, state;
    long parent = 0;
    // The command is in parentheses and may hold blanks: skip to its closing one.
    if (!(stat >> pid) || !std::getline(stat, command, ')') || !(stat >> state >> parent)) continue;
    if (parent == getpid() && state == "Z") ++zombies;
  }
  return zombies;
}

TEST_F(DesktopFileManagerTest, LeavesNoChildToReap) {
  installFakeXdgOpen();
  const int before = zombieChildren();
  ASSERT_TRUE(spawnDetached({"xdg-open", work.path().string()}).ok());
  recordedArguments();
  EXPECT_EQ(zombieChildren(), before);
}

TEST(OsErrorText, IsTheSystemMessageAndTheCode) {
  EXPECT_EQ(osErrorText(OsError{ENOENT}), "No such file or directory (os error 2)");
  EXPECT_EQ(osErrorText(OsError{EISDIR}), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace velmora::testing
