// Another program replaces "data.json" while the real save path is busy on a slow disk, one whose every flush
// takes 300 ms: each version it writes ends up in "data.json" or in "Sauvegardes", never lost. The saver runs
// under strace, which slows the flushes and, for a disk without a swap of two files, a no-replace rename or
// hard links (as FAT and exFAT are), answers those calls as such a disk does; the same runs on a tmpfs and on a
// real exFAT image through FUSE.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "reliability/document_series.h"
#include "reliability/scratch_mount.h"

namespace fs = std::filesystem;
using velmora::reliability::ExfatMount;
using velmora::reliability::ScratchMount;
using velmora::reliability::seriesSerial;

namespace {

using namespace std::chrono_literals;

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the file whole, as an editor or a sync tool does.
void writeFromOutside(const fs::path& file, const std::string& text) {
  const fs::path temp = file.parent_path() / "outside.tmp";
  std::ofstream(temp, std::ios::binary) << text;
  fs::rename(temp, file);
}

// Every flush takes 300 ms; `faults` adds what the disk lacks.
pid_t startSlowSaver(const fs::path& exeDir, int saves, const std::string& faults) {
  const std::string command = "exec strace -f -qq -o /dev/null -e inject=fsync,fdatasync:delay_exit=300000 " + faults +
                              " '" VELMORA_SAVE_LOOP "' '" + exeDir.string() + "' 1 " + std::to_string(saves);
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  return pid;
}

// The serial of the saver's document in "data.json", or nothing while it holds another program's.
std::optional<std::uint64_t> oursIn(const fs::path& file) {
  const auto text = readFile(file);
  return text ? seriesSerial(*text) : std::nullopt;
}

std::set<std::string> versionsOnDisk(const fs::path& dataDir) {
  std::set<std::string> versions;
  if (auto document = readFile(dataDir / "data.json")) versions.insert(*document);
  for (const auto& entry : fs::directory_iterator(dataDir / "Sauvegardes")) {
    if (auto copy = readFile(entry.path())) versions.insert(*copy);
  }
  return versions;
}

// What the other program does: once a save of ours is in place, it waits a given time, then writes its own
// version. The times land in the flush of that save's folder, and before, inside and after the next save's
// flush of its temporary file, the moments between the look at "data.json" and its replacement.
void raceTheSaver(const fs::path& exeDir, const std::string& faults) {
  const fs::path dataDir = exeDir / "data";
  const std::vector<std::chrono::milliseconds> delays{100ms, 350ms, 500ms, 150ms, 420ms, 560ms};
  const pid_t saver = startSlowSaver(exeDir, static_cast<int>(delays.size()) + 3, faults);
  std::vector<std::string> outside;
  std::uint64_t lastSeen = 0;
  for (const auto delay : delays) {
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    std::optional<std::uint64_t> serial;
    while (!((serial = oursIn(dataDir / "data.json")) && *serial > lastSeen)) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "no save of the saver in 30 s after version " << outside.size();
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);
        return;
      }
      std::this_thread::sleep_for(2ms);
    }
    lastSeen = *serial;
    std::this_thread::sleep_for(delay);
    outside.push_back("{\"version\":1,\"ailleurs\":" + std::to_string(outside.size()) + "}");
    writeFromOutside(dataDir / "data.json", outside.back());
  }
  int status = 0;
  waitpid(saver, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the saver failed (status " << status << ")";

  const auto versions = versionsOnDisk(dataDir);
  for (size_t i = 0; i < outside.size(); ++i) {
    EXPECT_TRUE(versions.contains(outside[i]))
        << "the version written " << delays[i].count() << " ms after a save is lost: " << outside[i];
  }
}

class OutsideWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
      FAIL() << "strace is not installed (scripts/install-deps.sh installs it)";
  }

  static fs::path freshFolder(const fs::path& parent) {
    const fs::path folder = parent / "app";
    fs::create_directories(folder);
    return folder;
  }
};

TEST_F(OutsideWriter, EveryVersionIsKeptOnASlowDisk) {
  char pattern[] = "/tmp/velmora-outside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  raceTheSaver(freshFolder(pattern), "");
  if (!HasFailure()) fs::remove_all(pattern);
}

TEST_F(OutsideWriter, EveryVersionIsKeptOnASlowDiskWithoutSwapOrLinks) {
  char pattern[] = "/tmp/velmora-outside-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  raceTheSaver(freshFolder(pattern), "-e inject=renameat2:error=EINVAL -e inject=link,linkat:error=EPERM");
  if (!HasFailure()) fs::remove_all(pattern);
}

TEST_F(OutsideWriter, EveryVersionIsKeptOnASlowTmpfs) {
  ScratchMount disk("size=64m");
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  raceTheSaver(freshFolder(disk.root()), "");
}

TEST_F(OutsideWriter, EveryVersionIsKeptOnASlowExfatDisk) {
  ExfatMount disk;
  if (!disk.missingTool().empty()) FAIL() << disk.missingTool() << " is not installed (scripts/install-deps.sh)";
  if (!disk.mounted()) GTEST_SKIP() << disk.why();
  raceTheSaver(freshFolder(disk.root()), "");
}

}  // namespace
