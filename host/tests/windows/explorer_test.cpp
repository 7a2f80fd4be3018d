// Tests of the exact command lines the explorer is started with.
#include <gtest/gtest.h>

#include "commands/data_directory.h"
#include "fake_program.h"
#include "platform/executable.h"
#include "platform/file_manager.h"
#include "platform/windows/process.h"
#include "platform/windows/wide_text.h"
#include "test_support.h"

// The commands that show a folder or a file start "explorer" with the exact command line below; the explorer
// found is the fake beside the test program.
namespace velmora::testing {
namespace {

using nlohmann::json;

class ExplorerTest : public ::testing::Test {
 protected:
  TempFolder executableDir;
  FakeProgramRecord record;
  // The real backend: no fake file manager in between.
  CommandHost host{executableDir.path()};

  std::string data() const { return displayPath(executableDir / "data"); }

  // Without the fake beside the test program the system's explorer would be found and started.
  void SetUp() override {
    ASSERT_TRUE(stdfs::exists(runningExecutablePath()->parent_path() / "explorer.exe"))
        << "the fake explorer is missing";
  }
};

TEST_F(ExplorerTest, OpenDataFolderPassesTheFolderAsOneArgument) {
  EXPECT_SUCCEEDS_WITH(host.dispatch("open_data_folder", json::object()), nullptr);
  EXPECT_EQ(record.take(), (std::vector<std::string>{"explorer " + data(), data()}));
}

TEST_F(ExplorerTest, OpenTaskFolderPassesItsFullPath) {
  EXPECT_SUCCEEDS_WITH(host.dispatch("open_task_folder", {{"path", {"A1B2C3", "D4E5F6"}}}), nullptr);
  const std::string folder = data() + "\\Taches\\A1B2C3\\D4E5F6";
  EXPECT_EQ(record.take(), (std::vector<std::string>{"explorer " + folder, folder}));
}

TEST_F(ExplorerTest, FolderWithBlanksAndAccentsIsQuoted) {
  const stdfs::path folder = executableDir / L"Mes t\u00e2ches \u00e9t\u00e9 \U0001F5C2";
  ASSERT_TRUE(desktopFileManager()->openFolder(folder).ok());
  const std::string text = displayPath(folder);
  EXPECT_EQ(record.take(), (std::vector<std::string>{"explorer \"" + text + "\"", text}));
}

TEST_F(ExplorerTest, ExportSelectsTheFileWithTheSelectArgumentUnquoted) {
  const std::string file = data() + "\\Exports\\Velmora-sauvegarde-2026-12-31-0705.json";
  EXPECT_SUCCEEDS_WITH(
      host.dispatch("export_file", {{"name", "Velmora-sauvegarde-2026-12-31-0705.json"}, {"content", "{}"}}), file);
  EXPECT_EQ(record.take(), (std::vector<std::string>{"explorer /select,\"" + file + "\"", "/select," + file}));
}

TEST_F(ExplorerTest, ShowFileInAFolderWithBlanksKeepsTheWholePathInOneQuotedPart) {
  const stdfs::path file = executableDir / L"Mes exports" / L"a b.csv";
  ASSERT_TRUE(desktopFileManager()->showFile(file).ok());
  EXPECT_EQ(record.take().front(), "explorer /select,\"" + displayPath(file) + "\"");
}

}  // namespace
}  // namespace velmora::testing
