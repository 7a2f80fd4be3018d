// The reminder of the tasks to finish today: what the page tells of them, when the day's reminder is due, and
// the texts of the notice and of the tray icon's tooltip.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/local_time.h"
#include "platform/result.h"

namespace velmora {

// The tasks due on `day`, as the page counted them (it holds the document; the host never reads it).
struct DueTasks {
  std::string day;  // YYYY-MM-DD
  int count = 0;
  int overdue = 0;                  // how many of them are late
  std::vector<std::string> titles;  // the first ones, in the order of the page of the day
  bool operator==(const DueTasks&) const = default;
};

struct ReminderSettings {
  bool enabled = true;
  int minute = 9 * 60;  // of the day, local time: not before then
  bool operator==(const ReminderSettings&) const = default;
};

struct ReminderNotice {
  std::string summary;
  std::string body;
};

// What a check finds to do. A day gets one chance: at the first check once its time has come (the first one of
// a start, or the one that reaches the time), given then when tasks are due, or let go when none is.
enum class ReminderStep {
  wait,         // nothing now
  askForToday,  // the page's count is of another day: it must count again
  letGo,        // the day's chance, with nothing due
  remind,
};

struct ReminderCheck {
  std::optional<DueTasks> due;  // nothing until the page has told
  ReminderSettings settings;
  LocalTime now;
  std::optional<std::string> lastGiven;    // the day of the last reminder, over every start
  std::optional<std::string> chanceTaken;  // the day whose chance this run has taken
};

ReminderStep nextReminderStep(const ReminderCheck& check);

ReminderNotice reminderNotice(const DueTasks& due);
// "Velmora", or "Velmora — {n} tâche(s) à terminer aujourd'hui" while tasks are due.
std::string trayToolTip(const std::optional<DueTasks>& due);

// The reminders of one run: the page's latest word, the chance of the day, the day last given, kept in the data
// folder (`dataDir` gives it, prepared) so that no start gives a second reminder the same day.
class DueReminders {
 public:
  using DataDir = std::function<Result<std::filesystem::path, std::string>()>;
  explicit DueReminders(DataDir dataDir) : dataDir_(std::move(dataDir)) {}

  // The page's word. Other settings give the day a new chance: a time moved later is still to come today.
  void update(DueTasks due, ReminderSettings settings);
  const std::optional<DueTasks>& due() const { return due_; }

  struct Outcome {
    ReminderStep step = ReminderStep::wait;
    std::optional<ReminderNotice> notice;      // with `remind`; the day is recorded as given
    std::optional<std::string> recordFailure;  // the day could not be kept: a later start may remind again
  };
  Outcome check(LocalTime now);

 private:
  const std::optional<std::string>& lastGiven();

  DataDir dataDir_;
  std::optional<DueTasks> due_;
  ReminderSettings settings_;
  std::optional<std::string> chanceTaken_;
  std::optional<std::optional<std::string>> lastGiven_;  // read once, when first needed
};

}  // namespace velmora
