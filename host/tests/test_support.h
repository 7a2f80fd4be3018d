// What the host tests share: temporary folders, a fake file manager, a command host.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/command_host.h"
#include "commands/data_directory.h"
#include "platform/file_manager.h"
#include "platform/local_time.h"

namespace velmora::testing {

namespace stdfs = std::filesystem;

inline unsigned long processId() {
#ifdef _WIN32
  return static_cast<unsigned long>(_getpid());
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// A fresh folder under the temporary directory, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    // Seeded from the clock and the process as well: a random device may be a fixed sequence (MinGW's can be),
    // and the tests run in parallel processes.
    std::random_device device;
    std::mt19937_64 random(device() ^
                           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                           (static_cast<uint64_t>(processId()) << 32));
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      auto candidate = stdfs::temp_directory_path() / ("velmora-test-" + std::to_string(random()));
      if (stdfs::create_directory(candidate)) path_ = candidate;
    }
    if (path_.empty()) throw std::runtime_error("no temporary folder could be created");
  }
  ~TempFolder() {
    std::error_code ignored;
    stdfs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const stdfs::path& path() const { return path_; }
  stdfs::path operator/(const stdfs::path& relative) const { return path_ / relative; }

 private:
  stdfs::path path_;
};

inline void writeText(const stdfs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string readText(const stdfs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets or removes an environment variable of this process and of the programs it starts.
inline void setVariable(const char* name, const std::optional<std::string>& value) {
#ifdef _WIN32
  _putenv_s(name, value ? value->c_str() : "");  // the empty value removes it
#else
  value ? setenv(name, value->c_str(), 1) : unsetenv(name);
#endif
}

// Sets an environment variable for the length of a test and puts the earlier value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* earlier = std::getenv(name)) earlier_ = earlier;
    setVariable(name, value);
  }
  ~ScopedEnv() { setVariable(name_, earlier_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> earlier_;
};

// Records what the commands ask of the file manager instead of starting one.
class FakeFileManager final : public FileManager {
 public:
  Status<std::string> openFolder(const stdfs::path& folder) override {
    openedFolders.push_back(folder);
    if (failure) return fail(*failure);
    return done;
  }
  Status<std::string> showFile(const stdfs::path& file) override {
    shownFiles.push_back(file);
    if (failure) return fail(*failure);
    return done;
  }

  std::vector<stdfs::path> openedFolders;
  std::vector<stdfs::path> shownFiles;
  std::optional<std::string> failure;  // the reason, as the system words it
};

// A command host whose executable lives in a temporary folder, with a fake file manager.
class HostTest : public ::testing::Test {
 protected:
  TempFolder executableDir;
  std::shared_ptr<FakeFileManager> fileManager = std::make_shared<FakeFileManager>();
  CommandHost host{executableDir.path(), fileManager};

  stdfs::path dataDir() const { return executableDir / "data"; }
  stdfs::path taskDir(const std::string& relative) const { return dataDir() / "Taches" / relative; }
  // A path as the commands answer it.
  static std::string text(const stdfs::path& path) { return displayPath(path); }

  CommandOutcome run(std::string_view command, const nlohmann::json& args = nlohmann::json::object()) {
    return host.dispatch(command, args);
  }
};

// The command host on a clock the test moves, with the document file and its backups' folder.
class DocumentHostTest : public HostTest {
 protected:
  LocalTime now{2025, 3, 3, 9, 5};

  DocumentHostTest() {
    host.setClock([this] { return now; });
  }

  stdfs::path backupsDir() const { return dataDir() / "Sauvegardes"; }
  stdfs::path documentFile() const { return dataDir() / "data.json"; }
};

}  // namespace velmora::testing

// Readable failures: prints what a command answered.
namespace velmora {
inline std::ostream& operator<<(std::ostream& out, const CommandOutcome& outcome) {
  return outcome.ok ? out << "ok " << outcome.value.dump() : out << "error \"" << outcome.error << '"';
}
}  // namespace velmora

#define EXPECT_SUCCEEDS_WITH(outcome, expected)          \
  do {                                                   \
    auto&& outcome_ = (outcome);                         \
    EXPECT_TRUE(outcome_.ok) << outcome_;                \
    EXPECT_EQ(outcome_.value, nlohmann::json(expected)); \
  } while (false)

#define EXPECT_FAILS_WITH(outcome, expected) \
  do {                                       \
    auto&& outcome_ = (outcome);             \
    EXPECT_FALSE(outcome_.ok) << outcome_;   \
    EXPECT_EQ(outcome_.error, expected);     \
  } while (false)
