// Tests of where an installed copy keeps its data: the user's data folder, or a "data" folder it already uses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/data_directory.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

// A copy whose executable folder carries the install step's marker, for a user whose home is a temporary folder.
class InstalledCopy : public HostTest {
 protected:
  // The marker is written with no content, before any command runs, so its presence alone has to
  // tell an installed copy from a portable one.
  InstalledCopy() { writeText(executableDir / installedMarkerName, ""); }

  // The folder is declared before the two variables because their initializers read its path.
  // Members go in reverse order, so the folder outlives both.
  TempFolder home;
  ScopedEnv homeVariable{"HOME", home.path().string()};
  // The accent in the folder name checks that a path outside ASCII survives the trip from the
  // variable to the disk and back into the command's answer.
  ScopedEnv dataHome{"XDG_DATA_HOME", (home / "données").string()};

  stdfs::path userDataDir() const { return home / "données" / "velmora"; }
};

TEST_F(InstalledCopy, KeepsItsDataInTheUsersDataFolderAndNothingBesideItself) {
  EXPECT_SUCCEEDS_WITH(run("save_data", {{"json", "{}"}}), nullptr);
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(userDataDir()));
  EXPECT_SUCCEEDS_WITH(run("load_data"), "{}");
  EXPECT_SUCCEEDS_WITH(run("create_task_folder", {{"path", {"A1B2C3"}}}), nullptr);
  EXPECT_TRUE(stdfs::is_directory(userDataDir() / "Taches" / "A1B2C3"));
  EXPECT_SUCCEEDS_WITH(run("export_file", {{"name", "Velmora-taches-2026-01-01-0930.csv"}, {"content", "x"}}),
                       text(userDataDir() / "Exports" / "Velmora-taches-2026-01-01-0930.csv"));
  // Saving, loading, creating a task folder and exporting have all run by now, so a write by one
  // of them beside the executable would show here.
  EXPECT_FALSE(stdfs::exists(dataDir()));
}

// XDG_DATA_HOME as the desktop may set it; a relative one is invalid and ignored.
struct DataHomeCase {
  const char* name;
  std::optional<std::string> value;  // relative to the home folder when it is a path
  const char* expected;              // the data directory, relative to the home folder
};

class DataHomeVariable : public InstalledCopy, public ::testing::WithParamInterface<DataHomeCase> {};

TEST_P(DataHomeVariable, ChoosesTheUsersDataFolder) {
  auto value = GetParam().value;
  // Only a value starting with a slash is moved under the temporary home: "/xdg" loses its slash
  // and becomes home/xdg. Joining it with the slash kept would discard home, since an absolute
  // right-hand path replaces the left one. "relative/data" is passed on as it is.
  if (value && value->starts_with("/")) value = (home / value->substr(1)).string();
  ScopedEnv variable{"XDG_DATA_HOME", value};
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(home / GetParam().expected));
  // No command but get_data_dir has been run here, and the Taches folder must exist already.
  EXPECT_TRUE(stdfs::is_directory(home / GetParam().expected / "Taches"));
}

INSTANTIATE_TEST_SUITE_P(Values, DataHomeVariable,
                         ::testing::Values(DataHomeCase{"set", "/xdg", "xdg/velmora"},
                                           DataHomeCase{"unset", std::nullopt, ".local/share/velmora"},
                                           DataHomeCase{"relative", "relative/data", ".local/share/velmora"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstalledCopy, WithoutAnyHomeFolderSaysSoAndWritesNothing) {
  // Both variables need overriding, since the fixture sets both and either one is enough to find a
  // data folder.
  ScopedEnv noHome{"HOME", std::nullopt};
  ScopedEnv noDataHome{"XDG_DATA_HOME", std::nullopt};
  EXPECT_FAILS_WITH(run("save_data", {{"json", "{}"}}), "Dossier personnel introuvable");
  EXPECT_FAILS_WITH(run("get_data_dir"), "Dossier personnel introuvable");
  EXPECT_FALSE(stdfs::exists(dataDir()));
}

TEST_F(InstalledCopy, KeepsUsingADataFolderBesideItselfThatItCanWrite) {
  // The folder has to be there before the first command, because it is what turns the choice away
  // from the user's data folder.
  stdfs::create_directory(dataDir());
  writeText(dataDir() / "data.json", R"({"tasks":[]})");
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(dataDir()));
  EXPECT_SUCCEEDS_WITH(run("load_data"), R"({"tasks":[]})");
  EXPECT_FALSE(stdfs::exists(userDataDir()));
}

TEST_F(InstalledCopy, AFileNamedDataBesideItIsNotItsDataFolder) {
  writeText(dataDir(), "not a folder");
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(userDataDir()));
  EXPECT_EQ(readText(dataDir()), "not a folder");
}

TEST_F(InstalledCopy, PassesOverADataFolderBesideItThatItCannotWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write in any folder; the package test covers it as another user";
  stdfs::create_directory(dataDir());
  // Mode 0555 leaves the folder readable but takes write permission from its owner too. Root
  // ignores these bits, hence the skip above.
  chmod(dataDir().c_str(), 0555);
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(userDataDir()));
  EXPECT_TRUE(stdfs::is_empty(dataDir()));
  chmod(dataDir().c_str(), 0755);
}

// Built on HostTest directly, so the installed marker is not written and XDG_DATA_HOME must have
// no say.
TEST_F(HostTest, APortableCopyKeepsItsDataBesideItselfWhateverTheUsersDataFolder) {
  TempFolder dataHome;
  ScopedEnv variable{"XDG_DATA_HOME", dataHome.path().string()};
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(dataDir()));
  EXPECT_TRUE(stdfs::is_empty(dataHome.path()));
}

}  // namespace
}  // namespace velmora::testing
