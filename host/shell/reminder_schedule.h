// When the host looks at the day's reminder: each minute, and whenever the page tells of the tasks due.
#pragma once

#include <glib.h>

#include <functional>

#include "commands/command_host.h"

namespace velmora {

class AppWebView;
class DesktopNotifications;
class TrayIcon;

// The reminders' clock. Kept in the host rather than the page: a hidden web view's timers may be held back,
// while this one runs at each minute whether the window is shown or hidden. What is due and when it is given is
// decided by the commands' `DueReminders`; this keeps the tray's tooltip, the page and the notice in step.
class ReminderSchedule {
 public:
  // With `automation`, VELMORA_TEST_CLOCK ("hh:mm:ss") sets the clock's time of day at start (tests of the
  // real program); the day stays the one the page's own clock shows.
  ReminderSchedule(CommandHost& host, TrayIcon& tray, DesktopNotifications& notifications, AppWebView& page,
                   bool automation);
  ReminderSchedule(const ReminderSchedule&) = delete;
  ReminderSchedule& operator=(const ReminderSchedule&) = delete;
  ~ReminderSchedule();

 private:
  static gboolean onMinute(gpointer self);
  void check();
  void scheduleNextMinute();
  GDateTime* now() const;

  CommandHost& host_;
  TrayIcon& tray_;
  DesktopNotifications& notifications_;
  AppWebView& page_;
  GTimeSpan offset_ = 0;  // added to the system clock (tests only)
  guint timer_ = 0;
};

}  // namespace velmora
