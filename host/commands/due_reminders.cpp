// When the day's reminder is given, and its texts.
#include "commands/due_reminders.h"

#include <cstdio>

#include "commands/reminder_day.h"

namespace velmora {
namespace {

std::string countOfTasks(int count) { return std::to_string(count) + " tâche(s) à terminer aujourd'hui"; }

// One title per line: its own line breaks and other control characters become spaces.
std::string oneLine(std::string title) {
  for (char& c : title) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  return title;
}

// The day of `time` as the page names days, YYYY-MM-DD.
std::string dayText(const LocalTime& time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
  return text;
}

}  // namespace

ReminderStep nextReminderStep(const ReminderCheck& check) {
  if (!check.due) return ReminderStep::wait;
  const std::string today = dayText(check.now);
  // A count of another day is no count of today's, for the tooltip either: asked for, reminders on or off.
  if (check.due->day != today) return ReminderStep::askForToday;
  if (!check.settings.enabled) return ReminderStep::wait;
  if (check.now.hour * 60 + check.now.minute < check.settings.minute) return ReminderStep::wait;
  if (check.chanceTaken == today || check.lastGiven == today) return ReminderStep::wait;
  return check.due->count > 0 ? ReminderStep::remind : ReminderStep::letGo;
}

ReminderNotice reminderNotice(const DueTasks& due) {
  std::string body = countOfTasks(due.count);
  if (due.overdue > 0) body += ", dont " + std::to_string(due.overdue) + " en retard";
  for (const auto& title : due.titles) body += "\n" + oneLine(title);
  const int others = due.count - static_cast<int>(due.titles.size());
  if (others > 0) body += "\n… et " + std::to_string(others) + " autre(s)";
  return {"Tâches à terminer", body};
}

std::string trayToolTip(const std::optional<DueTasks>& due) {
  if (!due || due->count == 0) return "Velmora";
  return "Velmora — " + countOfTasks(due->count);
}

void DueReminders::update(DueTasks due, ReminderSettings settings) {
  if (settings != settings_) chanceTaken_.reset();
  due_ = std::move(due);
  settings_ = settings;
}

const std::optional<std::string>& DueReminders::lastGiven() {
  if (!lastGiven_) {
    auto dataDir = dataDir_();
    lastGiven_ = dataDir ? readReminderDay(*dataDir) : std::nullopt;
  }
  return *lastGiven_;
}

DueReminders::Outcome DueReminders::check(LocalTime now) {
  ReminderCheck inputs{due_, settings_, now, std::nullopt, chanceTaken_};
  Outcome outcome{nextReminderStep(inputs), std::nullopt, std::nullopt};
  // The day last given is read from the data folder the first time a chance comes, then kept: no other program
  // works in the folder meanwhile (its lock).
  if (outcome.step == ReminderStep::remind || outcome.step == ReminderStep::letGo) {
    inputs.lastGiven = lastGiven();
    outcome.step = nextReminderStep(inputs);
  }
  if (outcome.step == ReminderStep::wait || outcome.step == ReminderStep::askForToday) return outcome;
  const std::string today = dayText(now);
  chanceTaken_ = today;
  if (outcome.step == ReminderStep::letGo) return outcome;
  outcome.notice = reminderNotice(*due_);
  lastGiven_ = today;
  auto dataDir = dataDir_();
  auto recorded = dataDir ? writeReminderDay(*dataDir, today) : Status<std::string>(fail(dataDir.error()));
  if (!recorded) outcome.recordFailure = recorded.error();
  return outcome;
}

}  // namespace velmora
