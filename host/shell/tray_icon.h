// The tray icon and its menu.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/dbus_export.h"
#include "shell/dbus_menu.h"
#include "shell/gobject_ptr.h"

namespace velmora {

// The tray icon: a status notifier item on the session bus with its menu. It registers with the tray
// host (the status notifier watcher) when there is one, and again each time a new one appears; without
// a tray host the program simply runs without it.
class TrayIcon final : private DbusObject {
 public:
  // `activated` is called on a left click on the icon; each menu entry carries what choosing it does.
  // Throws std::runtime_error when the item cannot be published.
  TrayIcon(GDBusConnection* connection, std::vector<MenuItem> menu, std::function<void()> activated);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  // The text trays show over the icon; hosts are told it changed.
  void setToolTip(const std::string& text);

 private:
  static void onWatcherAppeared(GDBusConnection*, const char* name, const char* owner, gpointer self);

  void call(const char* method, GVariant* parameters, GDBusMethodInvocation* invocation) override;
  GVariant* property(std::string_view name) const override;

  GObjectPtr<GDBusConnection> connection_;
  std::function<void()> activated_;
  DbusMenu menu_;
  std::string busName_;
  GVariantPtr pixmaps_;
  std::string toolTip_;
  DbusExport item_;
  guint nameOwner_ = 0;
  guint watcherWatch_ = 0;
};

}  // namespace velmora
