// Watching the data folder for changes to the document file.
#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <thread>

namespace velmora::windows {

// Watches the data folder (not its sub-folders) on a thread of its own: `onSettled` runs on that thread once a
// burst of changes has been quiet for a moment; the caller tells its own writes from others'.
class DataFileMonitor {
 public:
  DataFileMonitor(const std::filesystem::path& folder, std::function<void()> onSettled);
  DataFileMonitor(const DataFileMonitor&) = delete;
  DataFileMonitor& operator=(const DataFileMonitor&) = delete;
  ~DataFileMonitor();

 private:
  void watch(HANDLE change);

  std::function<void()> onSettled_;
  HANDLE stop_ = nullptr;
  std::thread thread_;
};

}  // namespace velmora::windows
