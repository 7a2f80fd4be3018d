// Tests of the file manager without one on the session bus: the desktop's default handler of folders,
// reached through GIO, from desktop entries of the test's own.
#include "platform/file_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/os_error.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

// GIO reads the desktop's folders once per process: the handler's entry, a stand-in file manager that
// records what it was asked, is set up once for every test here.
class DefaultHandlerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    desktop = new TempFolder();
    for (const char* folder : {"data/applications", "config", "system", "bin"})
      stdfs::create_directories(*desktop / folder);
    writeText(handler(), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record().string() + ".part'\nmv '" +
                             record().string() + ".part' '" + record().string() + "'\n");
    stdfs::permissions(handler(), stdfs::perms::owner_all);
    writeText(*desktop / "data/applications/velmora-test-files.desktop",
              "[Desktop Entry]\nType=Application\nName=Fichiers\nExec=" + handler().string() +
                  " %f\nMimeType=inode/directory;\n");
    writeText(*desktop / "config/mimeapps.list",
              "[Default Applications]\ninode/directory=velmora-test-files.desktop\n");
    const auto set = [](const char* name, const stdfs::path& value) {
      environment.push_back(std::make_unique<ScopedEnv>(name, value.string()));
    };
    set("XDG_DATA_HOME", *desktop / "data");
    set("XDG_CONFIG_HOME", *desktop / "config");
    set("XDG_DATA_DIRS", *desktop / "system");  // no handler of the machine's own
  }
  static void TearDownTestSuite() {
    environment.clear();
    delete desktop;
  }

  void SetUp() override { stdfs::remove(record()); }

  static stdfs::path handler() { return *desktop / "bin" / "open-folder"; }
  static stdfs::path record() { return *desktop / "opened.txt"; }

  // The handler runs on its own, detached: wait for what it wrote.
  static std::string recordedArguments() {
    for (int i = 0; i < 500 && !stdfs::exists(record()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readText(record());
  }

  static TempFolder* desktop;
  static std::vector<std::unique_ptr<ScopedEnv>> environment;
  TempFolder work;
  ScopedEnv bus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (work / "no-bus").string()};
  std::shared_ptr<FileManager> fileManager = desktopFileManager();
};

TempFolder* DefaultHandlerTest::desktop = nullptr;
std::vector<std::unique_ptr<ScopedEnv>> DefaultHandlerTest::environment;

TEST_F(DefaultHandlerTest, OpensAFolderWithTheDesktopsHandlerOfFolders) {
  const auto folder = work / "Mes tâches";
  stdfs::create_directory(folder);
  ASSERT_TRUE(fileManager->openFolder(folder).ok());
  EXPECT_EQ(recordedArguments(), folder.string() + "\n");
}

TEST_F(DefaultHandlerTest, ShowsAFileByOpeningItsFolder) {
  stdfs::create_directory(work / "Exports");
  writeText(work / "Exports" / "backup.json", "{}");
  ASSERT_TRUE(fileManager->showFile(work / "Exports" / "backup.json").ok());
  EXPECT_EQ(recordedArguments(), (work / "Exports").string() + "\n");
}

TEST_F(DefaultHandlerTest, ReportsWhyAFolderCannotBeOpened) {
  const auto opened = fileManager->openFolder(work / "absent");
  ASSERT_FALSE(opened.ok());
  // GIO's own words: "Error when getting information for file “…/absent”: No such file or directory".
  EXPECT_NE(opened.error().find("absent"), std::string::npos) << opened.error();
  EXPECT_FALSE(stdfs::exists(record()));
}

TEST(OsErrorText, IsTheSystemMessageAndTheCode) {
  EXPECT_EQ(osErrorText(OsError{ENOENT}), "No such file or directory (os error 2)");
  EXPECT_EQ(osErrorText(OsError{EISDIR}), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace velmora::testing
