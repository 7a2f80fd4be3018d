// Tests of byte file names and of the executable's path on Linux.
#include <gtest/gtest.h>

#include "platform/executable.h"
#include "test_support.h"

// Linux file names are bytes: what the commands make of names that are not UTF-8, and where the executable is.
namespace velmora::testing {
namespace {

using nlohmann::json;

TEST(RunningExecutable, IsTheProgramFileOfThisProcess) {
  auto executable = runningExecutablePath();
  ASSERT_TRUE(executable.ok());
  EXPECT_EQ(*executable, stdfs::canonical("/proc/self/exe"));
}

TEST_F(HostTest, GetDataDirReplacesBytesThatAreNotText) {
  TempFolder parent;
  const auto oddFolder = parent / "caf\xE9";
  stdfs::create_directory(oddFolder);
  CommandHost oddHost{oddFolder, fileManager};
  EXPECT_SUCCEEDS_WITH(oddHost.dispatch("get_data_dir", json::object()),
                       (parent / "caf\xEF\xBF\xBD" / "data").string());
}

TEST_F(HostTest, ErrorTextsNamingAPathAreText) {
  TempFolder parent;
  const auto oddFolder = parent / "caf\xE9";
  stdfs::create_directory(oddFolder);
  writeText(oddFolder / "data", "");
  CommandHost oddHost{oddFolder, fileManager};
  EXPECT_FAILS_WITH(
      oddHost.dispatch("load_data", json::object()),
      "Impossible de créer " + (parent / "caf\xEF\xBF\xBD" / "data").string() + " : Not a directory (os error 20)");
}

}  // namespace
}  // namespace velmora::testing
