// Tests of the reminder of the tasks due today: when it is given, its texts, once a day over restarts, and the
// command that tells the host.
#include "commands/due_reminders.h"

#include <gtest/gtest.h>

#include "commands/reminder_day.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

using nlohmann::json;

// Tests the daily reminder on three levels: the rule that picks a step from a given state, the
// texts made from a count, and the DueReminders object, which remembers from check to check and,
// through a file in the data folder, from one start to the next. The last tests go through
// set_due_tasks, which hands the page's count to the host's own reminders. The tests pass in the
// time instead of reading a clock. Its day is the 10th by default, the day of the shared counts,
// so at(9, 0) fits twoDue while at(9, 0, 11) makes the same count a day old.
constexpr LocalTime at(int hour, int minute, int day = 10) { return {2026, 3, day, hour, minute}; }
// The members are the day counted, the tasks due, how many of those are late, and the first
// titles. Late tasks are part of the count: here 2 are due, and 1 of the 2 is late.
const DueTasks twoDue{"2026-03-10", 2, 1, {"Vieille", "Du jour"}};
const DueTasks noneDue{"2026-03-10", 0, 0, {}};

// An empty due means the page has not told its count yet. The two optional days are kept apart
// because a day's chance can be used up without a reminder having been given.
struct StepCase {
  const char* what;
  std::optional<DueTasks> due;
  // The switch, then the time as minutes since midnight: 9 * 60 is 540 for 09:00, and 23 * 60 + 59
  // is 1439 for 23:59.
  ReminderSettings settings;
  LocalTime now;
  std::optional<std::string> lastGiven;
  std::optional<std::string> chanceTaken;
  ReminderStep expected;
};

class Step : public ::testing::TestWithParam<StepCase> {};

TEST_P(Step, FollowsTheRule) {
  const auto& c = GetParam();
  EXPECT_EQ(nextReminderStep({c.due, c.settings, c.now, c.lastGiven, c.chanceTaken}), c.expected) << c.what;
}

// The rows also fix which condition wins. A count from another day gives askForToday even before
// the time or with reminders switched off, so the day is settled ahead of both. A recorded day
// blocks only when it equals today: "2026-03-12" on the 10th still reminds, so a clock set back
// does not silence the days until then.
INSTANTIATE_TEST_SUITE_P(
    Cases, Step,
    ::testing::Values(
        StepCase{"due, at the time", twoDue, {true, 9 * 60}, at(9, 0), {}, {}, ReminderStep::remind},
        StepCase{"due, later in the day", twoDue, {true, 9 * 60}, at(15, 42), {}, {}, ReminderStep::remind},
        StepCase{"a minute early", twoDue, {true, 9 * 60}, at(8, 59), {}, {}, ReminderStep::wait},
        StepCase{"at midnight for 00:00", twoDue, {true, 0}, at(0, 0), {}, {}, ReminderStep::remind},
        StepCase{"23:59 not yet at 23:58", twoDue, {true, 23 * 60 + 59}, at(23, 58), {}, {}, ReminderStep::wait},
        StepCase{"switched off", twoDue, {false, 9 * 60}, at(10, 0), {}, {}, ReminderStep::wait},
        StepCase{"nothing due", noneDue, {true, 9 * 60}, at(10, 0), {}, {}, ReminderStep::letGo},
        StepCase{"before the page told", {}, {true, 9 * 60}, at(10, 0), {}, {}, ReminderStep::wait},
        StepCase{"given today, by this start or another",
                 twoDue,
                 {true, 9 * 60},
                 at(10, 0),
                 "2026-03-10",
                 {},
                 ReminderStep::wait},
        StepCase{"given yesterday", twoDue, {true, 9 * 60}, at(10, 0), "2026-03-09", {}, ReminderStep::remind},
        StepCase{"given on a later day (a clock set back)",
                 twoDue,
                 {true, 9 * 60},
                 at(10, 0),
                 "2026-03-12",
                 {},
                 ReminderStep::remind},
        StepCase{"today's chance let go", twoDue, {true, 9 * 60}, at(10, 0), {}, "2026-03-10", ReminderStep::wait},
        StepCase{"yesterday's chance let go",
                 twoDue,
                 {true, 9 * 60},
                 at(10, 0, 11),
                 {},
                 "2026-03-10",
                 ReminderStep::askForToday},
        StepCase{
            "counted yesterday, past midnight", twoDue, {true, 0}, at(0, 1, 11), {}, {}, ReminderStep::askForToday},
        StepCase{"counted yesterday, before the time",
                 twoDue,
                 {true, 9 * 60},
                 at(0, 1, 11),
                 {},
                 {},
                 ReminderStep::askForToday},
        StepCase{"counted yesterday, switched off",
                 twoDue,
                 {false, 9 * 60},
                 at(0, 1, 11),
                 {},
                 {},
                 ReminderStep::askForToday}));

TEST(ReminderTexts, SayHowManyHowManyLateAndTheFirstTitles) {
  struct Case {
    DueTasks due;
    const char* body;
  };
  // The last line counts the tasks without a title shown: 7 due with 3 titles leaves 4 others, 4
  // due leaves 1. The late part is dropped when it is 0. A line break or tab inside a title
  // becomes a space, so that each title keeps to one line of the body.
  const Case cases[] = {
      {{"2026-03-10", 1, 0, {"Rapport"}}, "1 tâche(s) à terminer aujourd'hui\nRapport"},
      {{"2026-03-10", 2, 1, {"Vieille", "Du jour"}},
       "2 tâche(s) à terminer aujourd'hui, dont 1 en retard\nVieille\nDu jour"},
      {{"2026-03-10", 3, 3, {"A", "B", "C"}}, "3 tâche(s) à terminer aujourd'hui, dont 3 en retard\nA\nB\nC"},
      {{"2026-03-10", 7, 2, {"A", "B", "C"}},
       "7 tâche(s) à terminer aujourd'hui, dont 2 en retard\nA\nB\nC\n… et 4 autre(s)"},
      {{"2026-03-10", 4, 0, {"Une\nligne", "Tab\tici", "C"}},
       "4 tâche(s) à terminer aujourd'hui\nUne ligne\nTab ici\nC\n… et 1 autre(s)"},
  };
  for (const auto& [due, body] : cases) {
    const ReminderNotice notice = reminderNotice(due);
    EXPECT_EQ(notice.summary, "Tâches à terminer");
    EXPECT_EQ(notice.body, body);
  }
  // No count yet and a count of zero look the same in the tray: the plain name.
  EXPECT_EQ(trayToolTip(std::nullopt), "Velmora");
  EXPECT_EQ(trayToolTip(noneDue), "Velmora");
  EXPECT_EQ(trayToolTip(twoDue), "Velmora — 2 tâche(s) à terminer aujourd'hui");
}

class Reminders : public ::testing::Test {
 protected:
  TempFolder dataDir;
  // The function returned holds the fixture's address, so the reminders made from it must not
  // outlive the test. It returns a Result because finding the folder may fail, which a later test
  // uses.
  DueReminders::DataDir folder() {
    return [this]() -> Result<stdfs::path, std::string> { return dataDir.path(); };
  }
};

// Each DueReminders object stands for one start of the program; the objects share nothing but the
// data folder.
TEST_F(Reminders, AreGivenOnceADayWhateverTheNumberOfStarts) {
  {
    DueReminders run(folder());
    run.update(twoDue, {true, 9 * 60});
    EXPECT_EQ(run.check(at(8, 59)).step, ReminderStep::wait);
    auto given = run.check(at(9, 0));
    ASSERT_EQ(given.step, ReminderStep::remind);
    EXPECT_EQ(given.notice->body, "2 tâche(s) à terminer aujourd'hui, dont 1 en retard\nVieille\nDu jour");
    // An empty recordFailure means the day was written, which the file read below confirms.
    EXPECT_FALSE(given.recordFailure);
    EXPECT_EQ(run.check(at(9, 1)).step, ReminderStep::wait);
    EXPECT_EQ(readText(dataDir / reminderDayFileName), "2026-03-10\n");
  }
  // These starts know of the earlier reminder only from the file. At 14:00, with 2 tasks due, they
  // would remind without it.
  for (int start = 0; start < 3; ++start) {
    DueReminders later(folder());
    later.update(twoDue, {true, 9 * 60});
    EXPECT_EQ(later.check(at(14, 0)).step, ReminderStep::wait) << "start " << start;
  }
  // The record still says the 10th, which no longer equals today, so the 11th gets its own
  // reminder and replaces the line in the file.
  DueReminders nextDay(folder());
  nextDay.update({"2026-03-11", 1, 1, {"Vieille"}}, {true, 9 * 60});
  EXPECT_EQ(nextDay.check(at(9, 0, 11)).step, ReminderStep::remind);
  EXPECT_EQ(readText(dataDir / reminderDayFileName), "2026-03-11\n");
}

TEST_F(Reminders, LetTheDayGoWhenNothingIsDueAndTryAgainWhenTheSettingsChange) {
  DueReminders run(folder());
  run.update(noneDue, {true, 9 * 60});
  // Letting go uses up the day's chance, which is why 11:00 below waits although 2 tasks are due
  // by then and 09:00 is past.
  EXPECT_EQ(run.check(at(9, 0)).step, ReminderStep::letGo);
  run.update(twoDue, {true, 9 * 60});  // a task became due later in the day: no second chance
  EXPECT_EQ(run.check(at(11, 0)).step, ReminderStep::wait);
  // The record is for reminders that were given; a day let go writes none.
  EXPECT_FALSE(stdfs::exists(dataDir / reminderDayFileName));
  // Moving the time from 540 to 720 minutes is what gives the chance back. The update before it
  // carried the same settings and did not.
  run.update(twoDue, {true, 12 * 60});  // the time moved later: still to come today
  EXPECT_EQ(run.check(at(11, 59)).step, ReminderStep::wait);
  EXPECT_EQ(run.check(at(12, 0)).step, ReminderStep::remind);
}

TEST_F(Reminders, NeverForATaskThatBecameDone) {
  DueReminders run(folder());
  run.update(twoDue, {true, 9 * 60});
  // The later update replaces the earlier count as a whole, so the check sees 0 tasks due and no
  // trace of the 2.
  run.update(noneDue, {true, 9 * 60});  // both done before the time
  EXPECT_EQ(run.check(at(9, 0)).step, ReminderStep::letGo);
}

TEST_F(Reminders, AskThePageToCountAgainOnANewDay) {
  DueReminders run(folder());
  run.update(twoDue, {true, 0});
  // Asking does not use up the day: the answer stays the same at each check until a count for the
  // 11th arrives, and only that count is judged.
  EXPECT_EQ(run.check(at(0, 0, 11)).step, ReminderStep::askForToday);
  EXPECT_EQ(run.check(at(0, 1, 11)).step, ReminderStep::askForToday);
  run.update({"2026-03-11", 0, 0, {}}, {true, 0});
  EXPECT_EQ(run.check(at(0, 2, 11)).step, ReminderStep::letGo);
}

TEST_F(Reminders, TakeAnUnreadableRecordAsNoneAndSayWhenOneCannotBeKept) {
  // The file exists but holds no day. It must not block the reminder as a real record of today
  // would.
  writeText(dataDir / reminderDayFileName, "hier\n");
  DueReminders run(folder());
  run.update(twoDue, {true, 9 * 60});
  EXPECT_EQ(run.check(at(9, 0)).step, ReminderStep::remind);

  // Without a folder the day cannot be written down. The reminder is given all the same, the
  // reason comes back in recordFailure, and the object's own memory prevents a second one.
  DueReminders noFolder([]() -> Result<stdfs::path, std::string> { return fail(std::string("Dossier introuvable")); });
  noFolder.update(twoDue, {true, 9 * 60});
  auto given = noFolder.check(at(9, 0));
  EXPECT_EQ(given.step, ReminderStep::remind);
  EXPECT_EQ(given.recordFailure, "Dossier introuvable");
  EXPECT_EQ(noFolder.check(at(9, 1)).step, ReminderStep::wait);  // still once in this run
}

class DueTasksCommand : public HostTest {
 protected:
  // A complete set of valid arguments; the refusal tests spoil one member at a time. It sends four
  // titles on purpose, one more than is kept.
  static json args() {
    return {{"day", "2026-03-10"}, {"count", 5},     {"overdue", 2}, {"titles", {"A", "B", "C", "D"}},
            {"reminders", true},   {"time", "07:30"}};
  }
};

TEST_F(DueTasksCommand, KeepsWhatThePageToldAndSaysSo) {
  int told = 0;
  host.onDueTasksChanged([&] { ++told; });
  EXPECT_SUCCEEDS_WITH(run("set_due_tasks", args()), nullptr);
  EXPECT_EQ(told, 1);
  // The fourth title is dropped, but the count stays 5, so the body can still say how many others
  // there are.
  EXPECT_EQ(host.reminders().due(), (DueTasks{"2026-03-10", 5, 2, {"A", "B", "C"}}));
  // The minute on either side of 07:30 shows that the text was turned into the right time of day.
  EXPECT_EQ(host.reminders().check(at(7, 29)).step, ReminderStep::wait);
  EXPECT_EQ(host.reminders().check(at(7, 30)).step, ReminderStep::remind);
}

TEST_F(DueTasksCommand, RefusesWhatThePageCouldNotHaveSent) {
  // The upper limit of overdue is the count sent with it: with a count of 5, 6 is refused and the
  // error names the range 0 to 5. Hours need two digits, so "9:00" is refused where "09:00" has
  // the right form.
  const std::pair<json, const char*> cases[] = {
      {{{"day", "10/03/2026"}}, "invalid args `day` for command `set_due_tasks`: expected a day YYYY-MM-DD"},
      {{{"day", "2026-13-01"}}, "invalid args `day` for command `set_due_tasks`: expected a day YYYY-MM-DD"},
      {{{"count", -1}},
       "invalid args `count` for command `set_due_tasks`: expected a whole number from 0 to 100000000, found -1"},
      {{{"count", 2.5}},
       "invalid args `count` for command `set_due_tasks`: expected a whole number from 0 to 100000000, found number"},
      {{{"overdue", 6}},
       "invalid args `overdue` for command `set_due_tasks`: expected a whole number from 0 to 5, found 6"},
      {{{"titles", "A"}},
       "invalid args `titles` for command `set_due_tasks`: expected an array of strings, found string"},
      {{{"reminders", "oui"}},
       "invalid args `reminders` for command `set_due_tasks`: expected a boolean, found string"},
      {{{"time", "24:00"}}, "invalid args `time` for command `set_due_tasks`: expected a time of day hh:mm"},
      {{{"time", "9:00"}}, "invalid args `time` for command `set_due_tasks`: expected a time of day hh:mm"},
      {{{"time", "09:60"}}, "invalid args `time` for command `set_due_tasks`: expected a time of day hh:mm"},
  };
  int told = 0;
  host.onDueTasksChanged([&] { ++told; });
  for (const auto& [change, expected] : cases) {
    json sent = args();
    // Merging replaces only the members named in the case and leaves the others valid, so the
    // error can come from that member alone.
    sent.update(change);
    EXPECT_FAILS_WITH(run("set_due_tasks", sent), expected);
  }
  json missing = args();
  // A merge cannot take a member away, hence the separate case for a missing one.
  missing.erase("time");
  EXPECT_FAILS_WITH(run("set_due_tasks", missing), "invalid args `time` for command `set_due_tasks`: missing member");
  // A refused command leaves no trace: the listener is not called and no count is stored, not even
  // from the members that were valid.
  EXPECT_EQ(told, 0);
  EXPECT_FALSE(host.reminders().due());
}

}  // namespace
}  // namespace velmora::testing
