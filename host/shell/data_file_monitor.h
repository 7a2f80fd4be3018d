// A GIO file monitor on the document file.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <functional>

#include "shell/gobject_ptr.h"

namespace velmora {

// Watches the document file for changes on disk, the program's own saves among them: `onSettled` runs once a
// burst of changes has been quiet for a moment, and the caller tells its own writes from others'.
class DataFileMonitor {
 public:
  DataFileMonitor(const std::filesystem::path& file, std::function<void()> onSettled);
  DataFileMonitor(const DataFileMonitor&) = delete;
  DataFileMonitor& operator=(const DataFileMonitor&) = delete;
  ~DataFileMonitor();

 private:
  static void onEvent(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer self);
  static gboolean onQuiet(gpointer self);

  GObjectPtr<GFileMonitor> monitor_;
  SignalConnection changed_;
  std::function<void()> onSettled_;
  guint quietTimer_ = 0;
};

}  // namespace velmora
