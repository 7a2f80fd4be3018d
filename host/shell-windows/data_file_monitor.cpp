// Watching the data folder for changes to the document file.
#include "shell-windows/data_file_monitor.h"

#include "platform/windows/long_path.h"

namespace velmora::windows {
namespace {

// Writers often take several steps (truncate, write, rename); the file is looked at once they are done.
constexpr DWORD kQuietMilliseconds = 250;
constexpr DWORD kWatched = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;

}  // namespace

DataFileMonitor::DataFileMonitor(const std::filesystem::path& folder, std::function<void()> onSettled)
    : onSettled_(std::move(onSettled)), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  HANDLE change = FindFirstChangeNotificationW(longPath(folder).c_str(), FALSE, kWatched);
  // Without a monitor the check before every save still guards the file.
  if (change == INVALID_HANDLE_VALUE || !stop_) return;
  thread_ = std::thread([this, change] { watch(change); });
}

DataFileMonitor::~DataFileMonitor() {
  if (stop_) SetEvent(stop_);
  if (thread_.joinable()) thread_.join();
  if (stop_) CloseHandle(stop_);
}

void DataFileMonitor::watch(HANDLE change) {
  const HANDLE handles[] = {stop_, change};
  bool pending = false;
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(2, handles, FALSE, pending ? kQuietMilliseconds : INFINITE);
    if (woken == WAIT_OBJECT_0 + 1) {
      pending = true;
      if (!FindNextChangeNotification(change)) break;
    } else if (woken == WAIT_TIMEOUT) {
      pending = false;
      onSettled_();
    } else {
      break;  // stopped, or the folder went away
    }
  }
  FindCloseChangeNotification(change);
}

}  // namespace velmora::windows
