// Small file systems mounted for one test: a tmpfs, an exFAT image through FUSE.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// An exFAT file system through FUSE on an image file of its own, as a USB stick is: no swap of two files, no
// no-replace rename, no hard links, times to the second. Needs mkfs.exfat and mount.exfat-fuse (installed by
// scripts/install-deps.sh) and /dev/fuse; as root a loop device too, which mount.exfat-fuse then insists on.
// `missingTool()` names a tool that is not installed, `why()` why the mount could not be made otherwise.
class ExfatMount {
 public:
  ExfatMount() {
    for (const char* tool : {"mkfs.exfat", "mount.exfat-fuse"}) {
      if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0) {
        missingTool_ = tool;
        return;
      }
    }
    char pattern[] = "/tmp/velmora-exfat-XXXXXX";
    if (!mkdtemp(pattern)) {
      why_ = std::strerror(errno);
      return;
    }
    folder_ = pattern;
    root_ = folder_ / "mnt";
    const std::string image = (folder_ / "image").string();
    std::filesystem::create_directory(root_);
    if (!run("truncate -s 32M '" + image + "' && mkfs.exfat '" + image + "' >/dev/null")) {
      why_ = "mkfs.exfat failed";
      return;
    }
    std::string device = image;
    if (::geteuid() == 0) {
      device = output("losetup -f --show '" + image + "' 2>/dev/null");
      if (device.empty()) {
        why_ = "no loop device to mount the image on (mount.exfat-fuse wants a block device when run as root)";
        return;
      }
      loopDevice_ = device;
    }
    if (!run("mount.exfat-fuse '" + device + "' '" + root_.string() + "' >/dev/null 2>&1")) {
      why_ = "mount.exfat-fuse could not mount the image (is /dev/fuse usable here?)";
      return;
    }
    mounted_ = true;
  }
  ~ExfatMount() {
    if (mounted_) run("umount '" + root_.string() + "' 2>/dev/null || fusermount -u '" + root_.string() + "'");
    if (!loopDevice_.empty()) run("losetup -d '" + loopDevice_ + "'");
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  ExfatMount(const ExfatMount&) = delete;
  ExfatMount& operator=(const ExfatMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& missingTool() const { return missingTool_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& root() const { return root_; }

 private:
  static bool run(const std::string& command) { return std::system(command.c_str()) == 0; }
  static std::string output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
      if (::pclose(pipe) != 0) text.clear();
    }
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  std::filesystem::path folder_;
  std::filesystem::path root_;
  std::string loopDevice_;
  bool mounted_ = false;
  std::string missingTool_;
  std::string why_;
};

// The host's form of an operating-system failure: the system's message and its code.
inline std::string osErrorText(int code) {
  return std::string(std::strerror(code)) + " (os error " + std::to_string(code) + ")";
}

}  // namespace velmora::reliability
