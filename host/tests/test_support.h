// What the host tests share: temporary folders, a fake file manager, a command host.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/command_host.h"
#include "platform/file_manager.h"

namespace velmora::testing {

namespace stdfs = std::filesystem;

// A fresh folder under the temporary directory, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (stdfs::temp_directory_path() / "velmora-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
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

// Sets an environment variable for the length of a test and puts the earlier value back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* earlier = std::getenv(name)) earlier_ = earlier;
    value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }
  ~ScopedEnv() { earlier_ ? setenv(name_, earlier_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> earlier_;
};

// Records what the commands ask of the file manager instead of starting one.
class FakeFileManager final : public FileManager {
 public:
  Status<> openFolder(const stdfs::path& folder) override {
    openedFolders.push_back(folder);
    if (failure) return fail(*failure);
    return done;
  }
  Status<> showFile(const stdfs::path& file) override {
    shownFiles.push_back(file);
    if (failure) return fail(*failure);
    return done;
  }

  std::vector<stdfs::path> openedFolders;
  std::vector<stdfs::path> shownFiles;
  std::optional<OsError> failure;
};

// A command host whose executable lives in a temporary folder, with a fake file manager.
class HostTest : public ::testing::Test {
 protected:
  TempFolder executableDir;
  std::shared_ptr<FakeFileManager> fileManager = std::make_shared<FakeFileManager>();
  CommandHost host{executableDir.path(), fileManager};

  stdfs::path dataDir() const { return executableDir / "data"; }
  stdfs::path taskDir(const std::string& relative) const { return dataDir() / "Taches" / relative; }

  CommandOutcome run(std::string_view command, const nlohmann::json& args = nlohmann::json::object()) {
    return host.dispatch(command, args);
  }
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
