// A tiny tmpfs mounted for one test.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace velmora::reliability {

// A tiny tmpfs of its own, mounted for one test and taken away after it, so that a test can fill a
// disk or make it read-only without touching anything else. Mounting needs root (CI runs as root);
// `mounted()` says whether it worked and `why()` why not.
class ScratchMount {
 public:
  explicit ScratchMount(const std::string& options) {
    char pattern[] = "/tmp/velmora-mount-XXXXXX";
    if (!mkdtemp(pattern)) {
      why_ = std::strerror(errno);
      return;
    }
    root_ = pattern;
    if (::mount("velmora-test", pattern, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
      why_ = std::string("cannot mount a tmpfs (") + std::strerror(errno) +
             "): run as root to test full and read-only disks";
      return;
    }
    mounted_ = true;
  }
  ~ScratchMount() {
    if (mounted_) ::umount2(root_.c_str(), MNT_DETACH);
    if (!root_.empty()) ::rmdir(root_.c_str());
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& root() const { return root_; }

  bool remountReadOnly() { return ::mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
  bool remountWritable() { return ::mount(nullptr, root_.c_str(), nullptr, MS_REMOUNT, nullptr) == 0; }

 private:
  std::filesystem::path root_;
  bool mounted_ = false;
  std::string why_;
};

// The host's form of an operating-system failure: the system's message and its code.
inline std::string osErrorText(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace velmora::reliability
