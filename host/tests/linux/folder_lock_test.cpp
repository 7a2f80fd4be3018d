// Tests of the folder lock.
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.h"

namespace velmora::testing {
namespace {

// Whether another process could take the folder's lock now (flock belongs to the open file, so a child
// that opens the file on its own meets the lock as any other program would).
bool anotherProcessCanLock(const stdfs::path& folder) {
  const pid_t child = fork();
  if (child == 0) _exit(FolderLock::take(folder).ok() ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FolderLock, IsHeldUntilReleasedAndRefusesEveryOtherTaker) {
  TempFolder folder;
  {
    auto lock = FolderLock::take(folder.path());
    ASSERT_TRUE(lock.ok()) << lock.error().error.code;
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
  EXPECT_EQ(missing.error().error.code, ENOENT);

  // A lock file that is a link is not followed out of the folder.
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

}  // namespace
}  // namespace velmora::testing
