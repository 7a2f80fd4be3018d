// The reminders' clock: a timer at each minute, the page's word, the tooltip and the notice.
#include "shell/reminder_schedule.h"

#include <cstdio>

#include "shell/desktop_notifications.h"
#include "shell/tray_icon.h"
#include "shell/web_view.h"

namespace velmora {
namespace {

// How far from the system clock a test's "hh:mm:ss" of today is.
GTimeSpan testClockOffset() {
  const char* wanted = g_getenv("VELMORA_TEST_CLOCK");
  int hour = 0, minute = 0, second = 0;
  if (!wanted || std::sscanf(wanted, "%d:%d:%d", &hour, &minute, &second) != 3) return 0;
  GDateTime* now = g_date_time_new_now_local();
  GDateTime* then = g_date_time_new_local(g_date_time_get_year(now), g_date_time_get_month(now),
                                          g_date_time_get_day_of_month(now), hour, minute, second);
  const GTimeSpan offset = then ? g_date_time_difference(then, now) : 0;
  if (then) g_date_time_unref(then);
  g_date_time_unref(now);
  return offset;
}

LocalTime localTimeOf(GDateTime* time) {
  return {g_date_time_get_year(time), g_date_time_get_month(time), g_date_time_get_day_of_month(time),
          g_date_time_get_hour(time), g_date_time_get_minute(time)};
}

}  // namespace

ReminderSchedule::ReminderSchedule(CommandHost& host, TrayIcon& tray, DesktopNotifications& notifications,
                                   AppWebView& page, bool automation)
    : host_(host),
      tray_(tray),
      notifications_(notifications),
      page_(page),
      offset_(automation ? testClockOffset() : 0) {
  host_.onDueTasksChanged([this] {
    const auto& due = host_.reminders().due();
    tray_.setToolTip(trayToolTip(due));
    if (due && due->count == 0) notifications_.withdraw();
    check();
  });
  scheduleNextMinute();
}

ReminderSchedule::~ReminderSchedule() {
  host_.onDueTasksChanged(nullptr);
  if (timer_) g_source_remove(timer_);
}

GDateTime* ReminderSchedule::now() const {
  GDateTime* system = g_date_time_new_now_local();
  if (offset_ == 0) return system;
  GDateTime* moved = g_date_time_add(system, offset_);
  g_date_time_unref(system);
  return moved;
}

// Just past the next minute of the clock, so that a reminder comes within a second of its time; the next
// timer is set from the clock again each time, so a clock changed meanwhile is followed.
void ReminderSchedule::scheduleNextMinute() {
  GDateTime* time = now();
  const double seconds = g_date_time_get_seconds(time);
  g_date_time_unref(time);
  const auto delay = static_cast<guint>((60.0 - seconds) * 1000.0) + 200;
  timer_ = g_timeout_add(delay, &ReminderSchedule::onMinute, this);
}

gboolean ReminderSchedule::onMinute(gpointer self) {
  auto* schedule = static_cast<ReminderSchedule*>(self);
  schedule->check();
  schedule->scheduleNextMinute();
  return G_SOURCE_REMOVE;
}

void ReminderSchedule::check() {
  GDateTime* time = now();
  const DueReminders::Outcome outcome = host_.reminders().check(localTimeOf(time));
  g_date_time_unref(time);
  if (outcome.step == ReminderStep::askForToday) page_.tellPage("velmora-day-changed");
  if (outcome.notice) notifications_.show(*outcome.notice);
  if (outcome.recordFailure) g_message("Jour du rappel non enregistré : %s", outcome.recordFailure->c_str());
}

}  // namespace velmora
