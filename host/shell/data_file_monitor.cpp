// Watching the document file with GFileMonitor, and waiting for a burst of changes to settle.
#include "shell/data_file_monitor.h"

namespace velmora {
namespace {

// Writers often take several steps (truncate, write, rename); the file is looked at once they are done.
constexpr guint kQuietMilliseconds = 250;

}  // namespace

DataFileMonitor::DataFileMonitor(const std::filesystem::path& file, std::function<void()> onSettled)
    : onSettled_(std::move(onSettled)) {
  auto target = GObjectPtr<GFile>::adopt(g_file_new_for_path(file.c_str()));
  ErrorSlot error;
  monitor_ =
      GObjectPtr<GFileMonitor>::adopt(g_file_monitor_file(target.get(), G_FILE_MONITOR_NONE, nullptr, error.out()));
  // Without a monitor the check before every save still guards the file.
  if (!monitor_) return;
  changed_ = SignalConnection(monitor_.get(),
                              g_signal_connect(monitor_.get(), "changed", G_CALLBACK(&DataFileMonitor::onEvent), this));
}

DataFileMonitor::~DataFileMonitor() {
  if (quietTimer_) g_source_remove(quietTimer_);
  if (monitor_) g_file_monitor_cancel(monitor_.get());
}

void DataFileMonitor::onEvent(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self) {
  if (event == G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED || event == G_FILE_MONITOR_EVENT_PRE_UNMOUNT) return;
  auto* monitor = static_cast<DataFileMonitor*>(self);
  if (monitor->quietTimer_) g_source_remove(monitor->quietTimer_);
  monitor->quietTimer_ = g_timeout_add(kQuietMilliseconds, &DataFileMonitor::onQuiet, self);
}

gboolean DataFileMonitor::onQuiet(gpointer self) {
  auto* monitor = static_cast<DataFileMonitor*>(self);
  monitor->quietTimer_ = 0;
  monitor->onSettled_();
  return G_SOURCE_REMOVE;
}

}  // namespace velmora
