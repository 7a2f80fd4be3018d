// Whether the desktop has a tray host, followed as it changes.
#pragma once

#include <gio/gio.h>

#include <functional>

#include "shell/gobject_ptr.h"

namespace velmora {

// Whether the desktop shows status notifier items: a tray host registered with the status notifier watcher.
// Desktops without one (stock GNOME) have no place for the icon. Follows hosts and watchers coming and going.
class TrayHostWatch {
 public:
  // `changed` is called with the new answer each time it changes after construction. The first answer is read
  // before the constructor returns (at most about a second), so that start-up can rely on it.
  TrayHostWatch(GDBusConnection* connection, std::function<void(bool)> changed);
  TrayHostWatch(const TrayHostWatch&) = delete;
  TrayHostWatch& operator=(const TrayHostWatch&) = delete;
  ~TrayHostWatch();

  bool hostPresent() const { return present_; }

 private:
  static void onWatcherAppeared(GDBusConnection*, const char*, const char*, gpointer self);
  static void onWatcherVanished(GDBusConnection*, const char*, gpointer self);
  static void onWatcherSignal(GDBusConnection*, const char*, const char*, const char*, const char* signal, GVariant*,
                              gpointer self);
  static void onHostAnswer(GObject* connection, GAsyncResult* result, gpointer self);

  void askWatcher();
  void set(bool present);

  GObjectPtr<GDBusConnection> connection_;
  GObjectPtr<GCancellable> cancellable_;
  std::function<void(bool)> changed_;
  bool present_ = false;
  guint watcherWatch_ = 0;
  guint signals_ = 0;
};

}  // namespace velmora
