// Saves, exports and task folders on a disk that is full or read-only, and beside an executable whose
// folder cannot hold a data directory: each fails with its own text and the system's reason, and
// "data.json" keeps the last document that was saved.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/command_host.h"
#include "reliability/scratch_mount.h"

namespace fs = std::filesystem;
using nlohmann::json;
using velmora::CommandHost;
using velmora::CommandOutcome;
using velmora::reliability::osErrorText;
using velmora::reliability::ScratchMount;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes a file until the disk refuses: afterwards not one more block is free.
void fillDisk(const fs::path& filler) {
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);
}

// Creates empty files until the disk has no inode left.
void useAllInodes(const fs::path& folder) {
  fs::create_directories(folder);
  for (int i = 0;; ++i) {
    const int fd = ::open((folder / std::to_string(i)).c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) break;
    ::close(fd);
  }
}

class OnScratchDisk : public ::testing::Test {
 protected:
  explicit OnScratchDisk(const char* options = "size=256k") : disk_(options) {}
  void SetUp() override {
    if (!disk_.mounted()) GTEST_SKIP() << disk_.why();
    exeDir_ = disk_.root() / "app";
    fs::create_directories(exeDir_);
  }
  // A fresh host per command, as nothing may depend on state kept between commands.
  CommandOutcome run(const char* command, const json& args = json::object()) {
    return CommandHost(exeDir_).dispatch(command, args);
  }
  CommandOutcome save(const std::string& text) { return run("save_data", {{"json", text}}); }
  fs::path dataDir() const { return exeDir_ / "data"; }

  ScratchMount disk_;
  fs::path exeDir_;
};

class FullDisk : public OnScratchDisk {};
class FullInodeTable : public OnScratchDisk {
 protected:
  FullInodeTable() : OnScratchDisk("size=1m,nr_inodes=64") {}
};
class ReadOnlyDisk : public OnScratchDisk {};

const std::string kSaved = "{\n  \"version\": 1,\n  \"tasks\": []\n}";
const std::string kNext = "{\n  \"version\": 1,\n  \"tasks\": [\"next\"]\n}";
const std::string kHuge = std::string(1 << 20, 'h');  // four times the disk

TEST_F(FullDisk, SaveFailsKeepsThePreviousDocumentAndSucceedsOnceSpaceReturns) {
  const std::string noSpace = "Écriture impossible : " + osErrorText(ENOSPC);
  const std::string noCopy = "Sauvegarde automatique impossible : " + osErrorText(ENOSPC);
  ASSERT_TRUE(save(kSaved).ok);
  fillDisk(disk_.root() / "filler");

  for (const std::string* text : {&kNext, &kHuge}) {
    const auto outcome = save(*text);
    EXPECT_FALSE(outcome.ok);
    // The day's copy failed first: both reasons are told.
    EXPECT_EQ(outcome.error, noSpace + ". " + noCopy);
    EXPECT_EQ(readFile(dataDir() / "data.json"), kSaved);
    EXPECT_FALSE(fs::exists(dataDir() / "data.json.tmp")) << "a partial temp file takes the last room";
  }
  const auto loaded = run("load_data");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(loaded.value, kSaved);

  fs::remove(disk_.root() / "filler");
  // A document larger than the whole disk fails part-way through its write, after the day's copy is made.
  const auto tooLarge = save(kHuge);
  EXPECT_EQ(tooLarge.error, noSpace);
  EXPECT_EQ(readFile(dataDir() / "data.json"), kSaved);
  EXPECT_FALSE(fs::exists(dataDir() / "data.json.tmp"));
  EXPECT_EQ(readFile(dataDir() / "Sauvegardes" / fs::directory_iterator(dataDir() / "Sauvegardes")->path().filename()),
            kSaved);

  const auto recovered = save(kNext);
  ASSERT_TRUE(recovered.ok) << recovered.error;
  EXPECT_EQ(readFile(dataDir() / "data.json"), kNext);
  EXPECT_FALSE(fs::exists(dataDir() / "data.json.tmp"));
}

TEST_F(FullDisk, ExportFailsWithTheSystemReason) {
  fs::create_directories(dataDir() / "Exports");
  fillDisk(disk_.root() / "filler");
  for (const std::string* content : {&kNext, &kHuge}) {
    const auto outcome =
        run("export_file", {{"name", "Velmora-sauvegarde-2025-03-03-0905.json"}, {"content", *content}});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, "Export impossible : " + osErrorText(ENOSPC));
  }
}

TEST_F(FullInodeTable, TaskFoldersFailWithTheSystemTextAlone) {
  ASSERT_TRUE(run("create_task_folder", {{"path", {"A1B2C3"}}}).ok);
  useAllInodes(disk_.root() / "inodes");

  const auto created = run("create_task_folder", {{"path", {"D4E5F6"}}});
  EXPECT_EQ(created.error, osErrorText(ENOSPC));
  const auto moved = run("move_task_folder", {{"from", {"A1B2C3"}}, {"to", {"D4E5F6", "A1B2C3"}}});
  EXPECT_EQ(moved.error, osErrorText(ENOSPC));
  EXPECT_TRUE(fs::is_directory(dataDir() / "Taches" / "A1B2C3"));
}

TEST_F(ReadOnlyDisk, EveryWriteFailsWithItsTextAndNothingIsLost) {
  ASSERT_TRUE(save(kSaved).ok);
  ASSERT_TRUE(run("create_task_folder", {{"path", {"A1B2C3"}}}).ok);
  fs::create_directories(dataDir() / "Exports");
  ASSERT_TRUE(disk_.remountReadOnly());
  const std::string readOnly = osErrorText(EROFS);

  const auto loaded = run("load_data");
  EXPECT_TRUE(loaded.ok) << loaded.error;
  EXPECT_EQ(loaded.value, kSaved);
  EXPECT_EQ(save(kNext).error,
            "Écriture impossible : " + readOnly + ". Sauvegarde automatique impossible : " + readOnly);
  EXPECT_EQ(run("export_file", {{"name", "Velmora-taches-2025-03-03-0905.csv"}, {"content", "x"}}).error,
            "Export impossible : " + readOnly);
  EXPECT_EQ(run("create_task_folder", {{"path", {"D4E5F6"}}}).error, readOnly);
  EXPECT_EQ(run("move_task_folder", {{"from", {"A1B2C3"}}, {"to", {"D4E5F6"}}}).error,
            "Déplacement du dossier impossible (un fichier est-il ouvert ?) : " + readOnly);
  // What needs no write still works.
  EXPECT_TRUE(run("create_task_folder", {{"path", {"A1B2C3"}}}).ok);
  EXPECT_TRUE(run("get_data_dir").ok);
  EXPECT_EQ(readFile(dataDir() / "data.json"), kSaved);

  ASSERT_TRUE(disk_.remountWritable());
  EXPECT_TRUE(save(kNext).ok);
  EXPECT_EQ(readFile(dataDir() / "data.json"), kNext);
}

// Beside an executable whose folder refuses a new "data" folder, every command that needs the data
// directory names it in its failure. As root the folder is a read-only mount; otherwise a folder
// without write permission.
TEST(UncreatableDataDirectory, EveryCommandThatNeedsItNamesTheDataDirectory) {
  ScratchMount disk("size=64k");
  fs::path exeDir;
  int expected = 0;
  char pattern[] = "/tmp/velmora-locked-XXXXXX";
  if (disk.mounted()) {
    ASSERT_TRUE(disk.remountReadOnly());
    exeDir = disk.root();
    expected = EROFS;
  } else {
    // Root may write in a folder without write permission: only a read-only mount stops it.
    if (::geteuid() == 0) GTEST_SKIP() << disk.why();
    ASSERT_NE(mkdtemp(pattern), nullptr);
    exeDir = pattern;
    fs::permissions(exeDir, fs::perms::owner_read | fs::perms::owner_exec);
    expected = EACCES;
  }
  const std::string message = "Impossible de créer " + (exeDir / "data").string() + " : " + osErrorText(expected);

  const struct {
    const char* command;
    json args;
  } cases[] = {
      {"load_data", json::object()},
      {"save_data", {{"json", kSaved}}},
      {"get_data_dir", json::object()},
      {"open_data_folder", json::object()},
      {"create_task_folder", {{"path", {"A1B2C3"}}}},
      {"open_task_folder", {{"path", {"A1B2C3"}}}},
      {"move_task_folder", {{"from", {"A1B2C3"}}, {"to", {"D4E5F6"}}}},
      {"export_file", {{"name", "Velmora-sauvegarde-2025-03-03-0905.json"}, {"content", "{}"}}},
  };
  CommandHost host(exeDir);
  for (const auto& c : cases) {
    const auto outcome = host.dispatch(c.command, c.args);
    EXPECT_FALSE(outcome.ok) << c.command;
    EXPECT_EQ(outcome.error, message) << c.command;
  }
  EXPECT_FALSE(fs::exists(exeDir / "data"));
  if (!disk.mounted()) {
    fs::permissions(exeDir, fs::perms::owner_all);
    fs::remove_all(exeDir);
  }
}

}  // namespace
