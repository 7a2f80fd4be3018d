// Tests of the data folder's lock on either backend, with another process as the other taker: a child of this
// one on Linux, this test program started again on Windows.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>

#include "platform/windows/process.h"
#include "platform/windows/wide_text.h"
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/os_error.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

#ifdef _WIN32
constexpr const char* kProbeFolder = "VELMORA_LOCK_PROBE_FOLDER";

// Run only as the other process: takes the lock on the folder it is given and passes when it gets it.
TEST(FolderLockProbe, TakesTheLockOfTheFolderItIsGiven) {
  const char* folder = std::getenv(kProbeFolder);
  if (folder == nullptr) GTEST_SKIP() << "started by the folder lock tests only";
  EXPECT_TRUE(FolderLock::take(windows::widen(folder)).ok());
}

bool anotherProcessCanLock(const stdfs::path& folder) {
  ScopedEnv probe{kProbeFolder, displayPath(folder)};
  auto exitCode =
      windows::runToEnd(L"velmora_host_tests", L"--gtest_filter=FolderLockProbe.TakesTheLockOfTheFolderItIsGiven");
  EXPECT_TRUE(exitCode.ok());
  return exitCode.ok() && *exitCode == 0;
}
#else
// flock belongs to the open file, so a child that opens the file on its own meets the lock as any other program
// would.
bool anotherProcessCanLock(const stdfs::path& folder) {
  const pid_t child = fork();
  if (child == 0) _exit(FolderLock::take(folder).ok() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif

TEST(FolderLock, IsHeldUntilReleasedAndRefusesEveryOtherTaker) {
  TempFolder folder;
  {
    auto lock = FolderLock::take(folder.path());
    ASSERT_TRUE(lock.ok()) << osErrorText(lock.error().error);
    EXPECT_TRUE(stdfs::exists(folder / folderLockFileName));
    EXPECT_FALSE(anotherProcessCanLock(folder.path()));
    auto second = FolderLock::take(folder.path());
    ASSERT_FALSE(second.ok());
    EXPECT_TRUE(second.error().heldElsewhere);
    FolderLock moved = std::move(*lock);
    EXPECT_FALSE(anotherProcessCanLock(folder.path())) << "a moved lock is still held";
  }
  EXPECT_TRUE(anotherProcessCanLock(folder.path()));
}

TEST(FolderLock, RefusedTakerLeavesTheLockFileAsItWas) {
  TempFolder folder;
  writeText(folder / folderLockFileName, "kept");
  auto lock = FolderLock::take(folder.path());
  ASSERT_TRUE(lock.ok());
  EXPECT_FALSE(FolderLock::take(folder.path()).ok());
  EXPECT_EQ(readText(folder / folderLockFileName), "kept");
}

TEST(FolderLock, FailsWithTheSystemErrorWhereNoLockFileCanBe) {
  TempFolder folder;
  auto missing = FolderLock::take(folder / "missing");
  ASSERT_FALSE(missing.ok());
  EXPECT_FALSE(missing.error().heldElsewhere);
  EXPECT_TRUE(isNotFound(missing.error().error));
}

#ifndef _WIN32
TEST(FolderLock, DoesNotFollowALockFileThatIsALinkOutOfTheFolder) {
  TempFolder folder;
  TempFolder elsewhere;
  stdfs::create_symlink(elsewhere / "target", folder / folderLockFileName);
  auto linked = FolderLock::take(folder.path());
  ASSERT_FALSE(linked.ok());
  EXPECT_FALSE(linked.error().heldElsewhere);
  EXPECT_FALSE(stdfs::exists(elsewhere / "target"));
}

TEST(FolderLock, IsNotHandedToProgramsTheProcessStarts) {
  TempFolder folder;
  auto lock = FolderLock::take(folder.path());
  ASSERT_TRUE(lock.ok());
  // A program started now would keep an inherited lock after this process let go of its own.
  int execed[2];
  ASSERT_EQ(pipe2(execed, O_CLOEXEC), 0);
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", "sleep 5", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(execed[1]);
  char byte;
  EXPECT_EQ(read(execed[0], &byte, 1), 0) << "the pipe closes when the child has started its program";
  close(execed[0]);
  { FolderLock released = std::move(*lock); }
  EXPECT_TRUE(anotherProcessCanLock(folder.path()));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
}
#endif

}  // namespace
}  // namespace velmora::testing
