// Kills a process that is saving documents, again and again, at random moments, and checks after every
// kill that "data.json" is whole and is one of the documents that were sent, never an older one than
// what was there before.
//
//   velmora_crash_harness SAVE_LOOP [KILLS [SEED]]
//
// KILLS is 1,000 by default, 20,000 with VELMORA_LONG=1.
// Prints what it saw; exits with 1 on the first damaged file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "reliability/document_series.h"

namespace fs = std::filesystem;
using velmora::reliability::seriesDocument;
using velmora::reliability::seriesSerial;

namespace {

struct Tally {
  unsigned kills = 0;
  unsigned interruptedSaves = 0;  // kills that left "data.json.tmp" behind: the save was cut short
  std::uint64_t documentsSaved = 0;
};

pid_t startSaver(const std::string& saver, const fs::path& exeDir, std::uint64_t firstSerial,
                 std::optional<std::uint64_t> count = std::nullopt) {
  const std::string first = std::to_string(firstSerial);
  const std::string limit = count ? std::to_string(*count) : std::string();
  const pid_t pid = fork();
  if (pid == 0) {
    if (count) {
      execl(saver.c_str(), saver.c_str(), exeDir.c_str(), first.c_str(), limit.c_str(), nullptr);
    } else {
      execl(saver.c_str(), saver.c_str(), exeDir.c_str(), first.c_str(), nullptr);
    }
    _exit(127);
  }
  return pid;
}

std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The serial of the intact document in "data.json", or an explanation of what is wrong with it.
std::optional<std::uint64_t> checkDocument(const fs::path& dataDir, std::string& problem) {
  const auto text = readFile(dataDir / "data.json");
  if (!text) {
    problem = "data.json is missing or unreadable";
    return std::nullopt;
  }
  const auto serial = seriesSerial(*text);
  if (!serial) {
    problem = "data.json does not start like a saved document (" + std::to_string(text->size()) + " bytes)";
    return std::nullopt;
  }
  if (*text != seriesDocument(*serial)) {
    problem = "data.json names document " + std::to_string(*serial) + " but its " + std::to_string(text->size()) +
              " bytes differ from it";
    return std::nullopt;
  }
  return serial;
}

bool fail(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "FAILED: %s\n", message.c_str());
  return false;
}

bool run(const std::string& saver, unsigned kills, std::uint32_t seed, const fs::path& exeDir, Tally& tally) {
  const fs::path dataDir = exeDir / "data";
  int status = 0;
  // One complete save first, so that there is a document to lose.
  waitpid(startSaver(saver, exeDir, 0, 1), &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("the first save did not complete");

  std::mt19937 random(seed);
  // Up to 25 ms: from before the saver has started to several saves into its loop.
  std::uniform_int_distribution<int> delayMicros(0, 25'000);
  std::uint64_t lastSerial = 0;
  for (tally.kills = 0; tally.kills < kills;) {
    const pid_t pid = startSaver(saver, exeDir, lastSerial + 1);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ++tally.kills;
    if (!WIFSIGNALED(status))
      return fail("the saver ended by itself (exit status " + std::to_string(WEXITSTATUS(status)) + ")");

    std::string problem;
    const auto serial = checkDocument(dataDir, problem);
    if (!serial) return fail("after kill " + std::to_string(tally.kills) + ": " + problem);
    if (*serial < lastSerial) {
      return fail("after kill " + std::to_string(tally.kills) + ": data.json went back from document " +
                  std::to_string(lastSerial) + " to " + std::to_string(*serial));
    }
    tally.documentsSaved += *serial - lastSerial;
    lastSerial = *serial;
    if (fs::exists(dataDir / "data.json.tmp")) ++tally.interruptedSaves;
  }
  if (tally.interruptedSaves == 0) return fail("no kill landed inside a save: the run proves nothing");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SAVE_LOOP [KILLS [SEED]]\n", argv[0]);
    return 64;
  }
  const std::string saver = argv[1];
  const char* longRun = std::getenv("VELMORA_LONG");
  const unsigned defaultKills = longRun && std::string(longRun) == "1" ? 20'000 : 1'000;
  const unsigned kills = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : defaultKills;
  const auto seed = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();

  char pattern[] = "/tmp/velmora-crash-XXXXXX";
  if (!mkdtemp(pattern)) {
    fail("cannot create a scratch folder");
    return 1;
  }
  const fs::path exeDir = pattern;

  Tally tally;
  const auto started = std::chrono::steady_clock::now();
  const bool ok = run(saver, kills, seed, exeDir, tally);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("seed %u: %u kills survived, %llu documents saved, %u kills cut a save short, %.1f s\n", seed,
              tally.kills - (ok ? 0 : 1), static_cast<unsigned long long>(tally.documentsSaved), tally.interruptedSaves,
              seconds);
  if (ok) fs::remove_all(exeDir);
  else std::fprintf(stderr, "the data folder is kept for inspection: %s\n", exeDir.c_str());
  return ok ? 0 : 1;
}
