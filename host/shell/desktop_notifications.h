// Notices shown through the desktop's notification service.
#pragma once

#include <gio/gio.h>

#include <functional>

#include "commands/due_reminders.h"
#include "shell/gobject_ptr.h"

namespace velmora {

// The reminder as a desktop notification, through the desktop's notification service on the session bus
// (org.freedesktop.Notifications), with one action, "Afficher". Opening the notice or choosing the action calls
// `opened`. A desktop without the service shows nothing, and the program goes on as before.
class DesktopNotifications {
 public:
  DesktopNotifications(GDBusConnection* connection, std::function<void()> opened);
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;
  ~DesktopNotifications();

  // Shows the notice, in place of the one shown before if it is still there.
  void show(const ReminderNotice& notice);
  // Takes the notice shown away, if there is one: it tells of nothing left to do.
  void withdraw();

 private:
  static void onCapabilities(GObject* source, GAsyncResult* result, gpointer self);
  static void onShown(GObject* source, GAsyncResult* result, gpointer self);
  static void onSignal(GDBusConnection*, const char* sender, const char* path, const char* interface,
                       const char* signal, GVariant* parameters, gpointer self);
  void send(bool markup, bool actions);

  GObjectPtr<GDBusConnection> connection_;
  GObjectPtr<GCancellable> cancellable_;  // calls under way, cancelled when this goes
  std::function<void()> opened_;
  ReminderNotice notice_;  // the one being shown
  guint32 shown_ = 0;      // its id, replaced by the next notice's
  guint subscription_ = 0;
};

}  // namespace velmora
