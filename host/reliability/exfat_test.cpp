// A data folder on an exFAT disk through FUSE, as on a USB stick: no no-replace rename, no hard links, times
// to the second. Every promise about backups and outside changes holds there as on any other disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "commands/command_host.h"
#include "platform/file_system.h"
#include "reliability/scratch_mount.h"

namespace fs = std::filesystem;
using nlohmann::json;
using velmora::CommandHost;
using velmora::CommandOutcome;
using velmora::LocalTime;
using velmora::reliability::ExfatMount;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class OnExfat : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!disk_.missingTool().empty()) FAIL() << disk_.missingTool() << " is not installed (scripts/install-deps.sh)";
    if (!disk_.mounted()) GTEST_SKIP() << disk_.why();
    fs::create_directories(dataDir());
    host_.emplace(disk_.root());
    host_->setClock([this] { return now_; });
  }

  CommandOutcome run(const char* command, const json& args = json::object()) { return host_->dispatch(command, args); }
  CommandOutcome save(const std::string& text) { return run("save_data", {{"json", text}}); }
  fs::path dataDir() const { return disk_.root() / "data"; }
  fs::path document() const { return dataDir() / "data.json"; }

  // Saves early in a second, then rewrites the file with a text of the same size as another program would;
  // whether both fell in the same second, so that the disk's time of the file tells nothing.
  bool saveAndRewriteInOneSecond(std::chrono::milliseconds between = {}) {
    using namespace std::chrono;
    const auto intoSecond = duration_cast<milliseconds>(system_clock::now().time_since_epoch()) % 1000;
    std::this_thread::sleep_for(milliseconds(1020) - intoSecond);
    EXPECT_TRUE(save("{\"v\":1}").ok);
    const auto saved = fs::last_write_time(document());
    if (between.count() > 0) {
      std::this_thread::sleep_for(between);
      EXPECT_EQ(run("data_changed").value, false);  // our own save, whatever its time
    }
    writeFile(document(), "{\"v\":2}");
    return fs::last_write_time(document()) == saved;
  }

  std::set<std::string> entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  ExfatMount disk_;
  std::optional<CommandHost> host_;
  LocalTime now_{2025, 3, 3, 9, 5};
};

TEST_F(OnExfat, TheDaysCopyAndAnOutsideVersionAreKeptUnderNamesThatNeverReplaceOneAnother) {
  writeFile(document(), "{\"v\":\"hier\"}");
  ASSERT_TRUE(run("load_data").ok);
  const auto first = save("{\"v\":1}");
  ASSERT_TRUE(first.ok) << first.error;
  EXPECT_EQ(first.value, nullptr) << first.value.dump();
  EXPECT_EQ(readFile(dataDir() / "Sauvegardes" / "data-2025-03-03-0905.json"), "{\"v\":\"hier\"}");

  const fs::path outside = dataDir() / "outside.tmp";
  writeFile(outside, "{\"v\":\"d'ailleurs\"}");
  fs::rename(outside, document());
  const auto second = save("{\"v\":2}");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(second.value, (json{{"keptExternal", "data-2025-03-03-0905-2.json"}}));
  EXPECT_EQ(readFile(dataDir() / "Sauvegardes" / "data-2025-03-03-0905-2.json"), "{\"v\":\"d'ailleurs\"}");

  const auto backedUp = run("backup_data");
  ASSERT_TRUE(backedUp.ok) << backedUp.error;
  EXPECT_EQ(backedUp.value, "data-2025-03-03-0905-3.json");
  EXPECT_EQ(entries(dataDir() / "Sauvegardes"),
            (std::set<std::string>{"data-2025-03-03-0905.json", "data-2025-03-03-0905-2.json",
                                   "data-2025-03-03-0905-3.json"}));
  EXPECT_EQ(readFile(document()), "{\"v\":2}");
  EXPECT_FALSE(fs::exists(dataDir() / "data.json.tmp"));
}

// The file calls the save relies on, where the disk has no swap, no no-replace rename and no hard links.
TEST_F(OnExfat, RenamesNeverReplaceAndASwapIsDeclinedWithBothFilesAsTheyWere) {
  namespace vfs = velmora::fs;
  const fs::path from = dataDir() / "from", taken = dataDir() / "taken", free = dataDir() / "free";
  writeFile(from, "nouveau");
  writeFile(taken, "ancien");

  const auto swapped = vfs::exchangeFiles(from, taken);
  ASSERT_TRUE(swapped.ok());
  EXPECT_FALSE(*swapped);
  const auto refused = vfs::renameNoReplace(from, taken);
  ASSERT_TRUE(refused.ok());
  EXPECT_FALSE(*refused);
  EXPECT_EQ(readFile(from), "nouveau");
  EXPECT_EQ(readFile(taken), "ancien");

  const auto renamed = vfs::renameNoReplace(from, free);
  ASSERT_TRUE(renamed.ok());
  EXPECT_TRUE(*renamed);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(readFile(free), "nouveau");
}

// The disk keeps times to the second: a rewrite of the same size later in the second of a save leaves the
// stamp as it was, and only the content tells.
TEST_F(OnExfat, ASameSizeRewriteWithinTheSecondOfASaveIsNoticed) {
  ASSERT_TRUE(run("load_data").ok);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!saveAndRewriteInOneSecond(std::chrono::milliseconds(300))) continue;  // the second ended first
    EXPECT_EQ(run("data_changed").value, true);
    return;
  }
  GTEST_SKIP() << "no save and rewrite fitted in one second";
}

// The same rewrite, and a save right after it: the look before the save takes the stamp as unchanged, and the
// last look before the rename (this disk swaps no files) must read the file and keep the other version.
TEST_F(OnExfat, ASameSizeRewriteWithinTheSecondOfASaveIsKeptByTheNextSave) {
  ASSERT_TRUE(run("load_data").ok);
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (!saveAndRewriteInOneSecond()) continue;  // the second ended first
    now_.minute = 6 + attempt;
    const auto outcome = save("{\"v\":3}");
    ASSERT_TRUE(outcome.ok) << outcome.error;
    ASSERT_TRUE(outcome.value.contains("keptExternal")) << outcome.value.dump();
    EXPECT_EQ(readFile(dataDir() / "Sauvegardes" / outcome.value["keptExternal"].get<std::string>()), "{\"v\":2}");
    return;
  }
  GTEST_SKIP() << "no save and rewrite fitted in one second";
}

}  // namespace
