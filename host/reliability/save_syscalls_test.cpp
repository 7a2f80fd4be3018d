// The order in which a save reaches the disk, watched with strace on a real process: the new text is
// written to "data.json.tmp" and flushed to stable storage before it is renamed over "data.json", and
// the folder is flushed after the rename, so that neither a crash nor a power cut can leave a
// "data.json" that is empty, partial or gone; the new file's stamp is taken before that flush.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One line of `strace -y` output: the call's name and its first argument, with "<path>" of a descriptor.
struct Call {
  std::string name;
  std::string line;
};

std::vector<Call> traceSaves(const fs::path& exeDir, int saves, std::string& log) {
  const fs::path logPath = exeDir / "strace.log";
  const std::string command = "strace -f -qq -y -s 0 -o '" + logPath.string() +
                              "' -e trace=openat,open,creat,write,pwrite64,writev,fsync,fdatasync,sync_file_range,"
                              "rename,renameat,renameat2,close,stat,newfstatat,statx '" VELMORA_SAVE_LOOP "' '" +
                              exeDir.string() + "' 0 " + std::to_string(saves);
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(logPath);
  std::vector<Call> calls;
  static const std::regex callPattern(R"(^(?:\d+\s+)?(\w+)\()");
  for (std::string line; std::getline(in, line);) {
    log += line + "\n";
    std::smatch match;
    if (std::regex_search(line, match, callPattern)) calls.push_back({match[1], line});
  }
  return calls;
}

bool onDescriptorOf(const Call& call, const fs::path& path) {
  return call.line.find("<" + path.string() + ">") != std::string::npos;
}

bool isOneOf(const Call& call, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (call.name == name) return true;
  }
  return false;
}

class SaveSystemCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v strace >/dev/null 2>&1") != 0)
      FAIL() << "strace is not installed (scripts/install-deps.sh installs it)";
    char pattern[] = "/tmp/velmora-strace-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    exeDir_ = fs::canonical(pattern);
  }
  void TearDown() override {
    if (!exeDir_.empty()) fs::remove_all(exeDir_);
  }
  fs::path exeDir_;
};

TEST_F(SaveSystemCalls, TempFileIsWrittenSyncedRenamedAndTheFolderSynced) {
  std::string log;
  // Two saves: the first creates "data.json", the second replaces it.
  const auto calls = traceSaves(exeDir_, 2, log);
  ASSERT_FALSE(calls.empty()) << "strace could not run the saver";
  const fs::path dataDir = exeDir_ / "data";
  const fs::path temp = dataDir / "data.json.tmp";
  const std::string renameArgs = "\"" + temp.string() + "\", ";
  const std::string renameTarget = "\"" + (dataDir / "data.json").string() + "\"";

  int renames = 0;
  std::size_t saveStart = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Call& call = calls[i];
    // "data.json" itself is never opened for writing: it only ever changes by the rename.
    if (isOneOf(call, {"openat", "open", "creat"}) && call.line.find(renameTarget) != std::string::npos) {
      EXPECT_EQ(call.line.find("O_WRONLY"), std::string::npos) << call.line;
      EXPECT_EQ(call.line.find("O_RDWR"), std::string::npos) << call.line;
    }
    // A swap refused because "data.json" is not there yet puts nothing in place.
    const bool putInPlace = call.line.ends_with("= 0");
    if (!isOneOf(call, {"rename", "renameat", "renameat2"}) || call.line.find(renameTarget) == std::string::npos ||
        !putInPlace) {
      continue;
    }
    ++renames;
    SCOPED_TRACE("save " + std::to_string(renames));
    EXPECT_NE(call.line.find(renameArgs), std::string::npos) << "renamed from something else: " << call.line;

    // Between the previous save and this rename: the text written to the temporary file, then flushed.
    std::size_t lastWrite = 0, lastSync = 0;
    bool wrote = false, synced = false;
    for (std::size_t j = saveStart; j < i; ++j) {
      if (!onDescriptorOf(calls[j], temp)) continue;
      if (isOneOf(calls[j], {"write", "pwrite64", "writev"})) wrote = true, lastWrite = j;
      if (isOneOf(calls[j], {"fsync", "fdatasync"})) synced = true, lastSync = j;
    }
    EXPECT_TRUE(wrote) << "no write to " << temp << " before the rename";
    EXPECT_TRUE(synced && lastSync > lastWrite) << "data.json.tmp is not flushed after its last write";

    // After the rename: the new file's stamp is taken, then the folder that holds the new name is flushed,
    // before the next save starts. A stamp taken after the flush could be another program's write.
    bool folderSynced = false, stamped = false;
    for (std::size_t j = i + 1; j < calls.size(); ++j) {
      if (isOneOf(calls[j], {"openat", "open", "creat"}) && calls[j].line.find("data.json.tmp") != std::string::npos)
        break;
      if (isOneOf(calls[j], {"stat", "newfstatat", "statx"}) && calls[j].line.find(renameTarget) != std::string::npos)
        stamped = true;
      if (isOneOf(calls[j], {"fsync", "fdatasync"}) && onDescriptorOf(calls[j], dataDir)) {
        folderSynced = true;
        break;
      }
    }
    EXPECT_TRUE(folderSynced) << "the data folder is not flushed after the rename";
    EXPECT_TRUE(stamped) << "the stamp of data.json is not taken between the rename and the folder's flush";
    saveStart = i + 1;
  }
  EXPECT_EQ(renames, 2) << "expected one rename per save";
  if (HasFailure()) std::fprintf(stderr, "strace log:\n%s", log.c_str());
}

}  // namespace
