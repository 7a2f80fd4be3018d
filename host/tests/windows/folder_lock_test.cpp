// Tests of the folder lock on Windows, with this test program started again as the other process.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/os_error.h"
#include "platform/windows/process.h"
#include "platform/windows/wide_text.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

// Checks that a folder lock keeps out a second taker, in this process as well as in another, and
// that it survives a move but ends with its owner's scope. For the second process, a test puts the
// folder into this environment variable and starts this program again with a filter naming the
// probe, whose exit code tells whether the lock was free. In an ordinary run the variable is unset
// and the probe skips itself.
constexpr const char* kProbeFolder = "VELMORA_LOCK_PROBE_FOLDER";

// Run only as the other process: takes the lock on the folder it is given and passes when it gets it.
TEST(FolderLockProbe, TakesTheLockOfTheFolderItIsGiven) {
  const char* folder = std::getenv(kProbeFolder);
  if (folder == nullptr) GTEST_SKIP() << "started by the folder lock tests only";
  EXPECT_TRUE(FolderLock::take(windows::widen(folder)).ok());
}

bool anotherProcessCanLock(const stdfs::path& folder) {
  // Must be set before the start: without it the probe skips, which also exits with 0 and would
  // read as a lock taken.
  ScopedEnv probe{kProbeFolder, displayPath(folder)};
  auto exitCode =
      windows::runToEnd(L"velmora_host_tests", L"--gtest_filter=FolderLockProbe.TakesTheLockOfTheFolderItIsGiven");
  EXPECT_TRUE(exitCode.ok());
  return exitCode.ok() && *exitCode == 0;
}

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
  // A lock file that already exists is not a held lock: the first take succeeds and the text
  // stays.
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

}  // namespace
}  // namespace velmora::testing
