// Tests of the data folder beside the executable.
#include "commands/data_directory.h"

#include <gtest/gtest.h>

#include "reported_errors.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Commands that work on files first create the data folder with "Taches" inside it, and the tests
// check that step, its result and its failures. The file manager of the fixture records the
// folders it is asked to open and can be told to fail, so no window is needed. To make the
// creation fail, a plain file is put where a folder should be, before the command runs; every
// command in the table below must then give the same error.
TEST_F(HostTest, FirstCommandCreatesTheDataDirectoryAndItsTaskRoot) {
  EXPECT_SUCCEEDS_WITH(run("load_data"), nullptr);
  EXPECT_TRUE(stdfs::is_directory(dataDir() / "Taches"));
  EXPECT_FALSE(stdfs::exists(dataDir() / "Exports")) << "created by the first export only";
}

// Asking for the path is enough to create the folders, so the page gets a path that exists.
TEST_F(HostTest, GetDataDirAnswersTheFullPathEndingInData) {
  EXPECT_SUCCEEDS_WITH(run("get_data_dir"), text(dataDir()));
  EXPECT_TRUE(dataDir().is_absolute());
  EXPECT_TRUE(stdfs::is_directory(dataDir() / "Taches"));
}

TEST_F(HostTest, OpenDataFolderOpensTheDataDirectory) {
  EXPECT_SUCCEEDS_WITH(run("open_data_folder"), nullptr);
  // Comparing the whole list also shows that the folder was opened once and nothing else was.
  EXPECT_EQ(fileManager->openedFolders, std::vector<stdfs::path>{dataDir()});
}

TEST_F(HostTest, OpenDataFolderReportsAFileManagerThatCannotStart) {
  // The failure must be set before the command runs; its text then comes back unchanged after the
  // French prefix.
  fileManager->failure = reported::text(reported::kSomeError);
  EXPECT_FAILS_WITH(run("open_data_folder"),
                    "Impossible d'ouvrir l'explorateur : " + reported::text(reported::kSomeError));
}

// Every command that needs the data directory, with arguments it accepts.
struct DataCommand {
  // The name is both the command to run and the name of the test, so it can appear only once in
  // the table.
  const char* name;
  json args;
};

// A command listed here goes through both blocked-folder tests. Its arguments must be valid,
// otherwise the argument error would come first and the folder would not be reached.
const DataCommand dataCommands[] = {
    {"load_data", json::object()},
    {"save_data", {{"json", "{}"}}},
    {"get_data_dir", json::object()},
    {"open_data_folder", json::object()},
    {"create_task_folder", {{"path", {"A1B2C3"}}}},
    {"move_task_folder", {{"from", {"A1B2C3"}}, {"to", {"D4E5F6"}}}},
    {"open_task_folder", {{"path", {"A1B2C3"}}}},
    {"export_file", {{"name", "Velmora-taches-2026-01-01-0930.csv"}, {"content", "x"}}},
};

class BlockedDataDirectory : public HostTest, public ::testing::WithParamInterface<DataCommand> {};

TEST_P(BlockedDataDirectory, FailsWithTheDataDirectoryAndTheSystemReason) {
  // The file stands above the task root, so the system's reason concerns a folder on the way; in
  // the next test it stands at the task root itself, and the reason differs.
  writeText(dataDir(), "a file where the data folder should be");
  EXPECT_FAILS_WITH(run(GetParam().name, GetParam().args), "Impossible de créer " + text(dataDir()) + " : " +
                                                               reported::text(reported::kFolderOnTheWayIsAFile));
  // The two commands that open a folder must stop at the error, and the file in the way is neither
  // replaced nor emptied.
  EXPECT_TRUE(fileManager->openedFolders.empty());
  EXPECT_EQ(readText(dataDir()), "a file where the data folder should be");
}

TEST_P(BlockedDataDirectory, NamesTheDataDirectoryWhenOnlyTheTaskRootIsBlocked) {
  stdfs::create_directory(dataDir());
  writeText(dataDir() / "Taches", "");
  // Though "Taches" is what is blocked, the message still gives the data folder's path.
  EXPECT_FAILS_WITH(run(GetParam().name, GetParam().args), "Impossible de créer " + text(dataDir()) + " : " +
                                                               reported::text(reported::kFileWhereAFolderIsCreated));
}

INSTANTIATE_TEST_SUITE_P(Commands, BlockedDataDirectory, ::testing::ValuesIn(dataCommands),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither command needs the folder, so a file in its place does not disturb them.
TEST_F(HostTest, CommandsWithoutFilesWorkWhateverTheDataDirectory) {
  writeText(dataDir(), "");
  EXPECT_SUCCEEDS_WITH(run("app_version"), "1.0.0");
  EXPECT_SUCCEEDS_WITH(run("set_close_to_tray", {{"enabled", true}}), nullptr);
}

}  // namespace
}  // namespace velmora::testing
