// Tests of the keeping rule and of the backup names.
#include "commands/document/backup_policy.h"

#include <gtest/gtest.h>

#include <set>

#include "commands/document/backup_names.h"

namespace velmora {
namespace {

// The rules for keeping and naming backups are checked as plain calculations on local times, with
// no disk and no clock: today is passed in. Each keeping case turns times into stamps, asks which
// to keep and compares the result as a set of indexes. The naming tests go from stamp to name and
// back, then try names that must not be read as backups. The day count behind calendar arithmetic
// is checked last. Times are noon unless a case needs an hour, so most cases differ by day alone.
LocalTime at(int year, int month, int day, int hour = 12, int minute = 0) { return {year, month, day, hour, minute}; }

// Each case: the backups there are (by day, noon), today, and the ones to keep.
struct KeepCase {
  // Printed when the case fails; it holds spaces, so the tests themselves are named by index.
  const char* what;
  // The order is free, and one case mixes morning and evening copies of the same days; what counts
  // is that the indexes in kept follow it.
  std::vector<LocalTime> backups;
  LocalTime today;
  std::set<size_t> kept;  // indexes into `backups`
};

// Both ends are included, so index i is day first + i: in a list from the 1st, index 8 is the 9th.
// The days must exist in that month, as nothing here checks them.
std::vector<LocalTime> daysOf(int year, int month, int first, int last) {
  std::vector<LocalTime> days;
  for (int day = first; day <= last; ++day) days.push_back(at(year, month, day));
  return days;
}

class BackupsToKeep : public ::testing::TestWithParam<KeepCase> {};

// For 6 March 2025 the ten newest are indexes 3 to 12. Index 2, 8 January, stays as the newest of
// the eighth week back, which starts on 6 January; the 7th is in the same week and goes, and 1
// January is a week too far. The current week gets no copy of its own beyond the ten: with twelve
// copies in it, the two oldest go.
TEST_P(BackupsToKeep, KeepsTheTenNewestAndTheNewestOfEachOfTheEightWeeksBefore) {
  const KeepCase& c = GetParam();
  std::vector<BackupStamp> stamps;
  // No serial is given, so each stamp has the default one, that of a plain name.
  for (const auto& time : c.backups) stamps.push_back({time});
  const std::vector<bool> keep = backupsToKeep(stamps, c.today);
  std::set<size_t> kept;
  // The answer holds one flag for each stamp, in the order they were passed, not in order of age.
  for (size_t i = 0; i < keep.size(); ++i) {
    if (keep[i]) kept.insert(i);
  }
  EXPECT_EQ(kept, c.kept) << c.what;
}

// 2025-03-03 is a Monday.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupsToKeep,
    ::testing::Values(
        KeepCase{"none", {}, at(2025, 3, 3), {}},
        KeepCase{"ten or fewer are all kept", daysOf(2025, 3, 1, 10), at(2025, 3, 10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // 1 to 20 March, today Thursday 20: the ten newest are 11 to 20 (the week of 10 to 16 has its newest
        // among them), the week of 3 to 9 keeps 9, that of 24 February to 2 March keeps 2.
        KeepCase{"beyond ten, one per earlier week, the newest",
                 daysOf(2025, 3, 1, 20),
                 at(2025, 3, 20),
                 {1, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        KeepCase{"the same minute twice: the later serial is the newer",
                 {at(2025, 3, 3, 9, 5), at(2025, 3, 3, 9, 5)},
                 at(2025, 3, 3),
                 {0, 1}},
        KeepCase{"a week nine weeks back goes, eight weeks back stays",
                 {at(2025, 1, 1), at(2025, 1, 7), at(2025, 1, 8), at(2025, 3, 3), at(2025, 3, 3, 13),
                  at(2025, 3, 3, 14), at(2025, 3, 4), at(2025, 3, 4, 13), at(2025, 3, 4, 14), at(2025, 3, 5),
                  at(2025, 3, 5, 13), at(2025, 3, 5, 14), at(2025, 3, 6)},
                 // Today Thursday 6 March: weeks back start 24 Feb … 6 Jan (eighth). 1 Jan is in the ninth.
                 at(2025, 3, 6),
                 {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        KeepCase{"copies of the current week beyond the ten go",
                 {at(2025, 3, 3, 8), at(2025, 3, 4, 8), at(2025, 3, 5, 8), at(2025, 3, 6, 8), at(2025, 3, 7, 8),
                  at(2025, 3, 8, 8), at(2025, 3, 9, 8), at(2025, 3, 3, 20), at(2025, 3, 4, 20), at(2025, 3, 5, 20),
                  at(2025, 3, 6, 20), at(2025, 3, 7, 20)},
                 at(2025, 3, 9),
                 {1, 2, 3, 4, 5, 6, 8, 9, 10, 11}},
        // Made before the clock went back a day: they rank as now, after the copy of this very minute.
        KeepCase{"copies named later than now rank as now",
                 {at(2025, 3, 4, 8, 0), at(2025, 3, 4, 8, 1), at(2025, 3, 4, 8, 2), at(2025, 3, 4, 8, 3),
                  at(2025, 3, 4, 8, 4), at(2025, 3, 4, 8, 5), at(2025, 3, 4, 8, 6), at(2025, 3, 4, 8, 7),
                  at(2025, 3, 4, 8, 8), at(2025, 3, 4, 8, 9), at(2025, 3, 3, 9, 5)},
                 at(2025, 3, 3, 9, 5),
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(BackupsToKeep, SerialsOfTheSameMinuteSortAfterThePlainName) {
  std::vector<BackupStamp> stamps;
  // Days 1 to 5 become 08:01 to 08:05 on 20 March, and days 6 to 10 become 08:06 to 08:10 on the
  // 21st. All are in one week, so no weekly copy can save the one that falls out of the ten.
  for (int day = 1; day <= 10; ++day) stamps.push_back({at(2025, 3, 20 + (day > 5), 8, day)});
  stamps.push_back({at(2025, 3, 20, 8, 1), 2});  // newer than 08:01, older than 08:02
  const std::vector<bool> keep = backupsToKeep(stamps, at(2025, 3, 21));
  EXPECT_FALSE(keep[0]) << "the oldest of eleven in the current week goes";
  // If a serial ranked before the plain name of its minute, this copy would be the one to go.
  EXPECT_TRUE(keep[10]);
}

struct NameCase {
  BackupStamp stamp;
  const char* name;
};

// Date and time are padded with zeros, the serial is not. The first copy of a minute has no
// serial, the second has 2, and 999 is the highest that is read back.
TEST(BackupNames, AreTheLocalMinuteAndASerialFromTheSecondCopyOn) {
  const NameCase cases[] = {
      {{at(2025, 3, 3, 9, 5)}, "data-2025-03-03-0905.json"},
      {{at(2025, 12, 31, 23, 59)}, "data-2025-12-31-2359.json"},
      {{at(2025, 3, 3, 0, 0), 2}, "data-2025-03-03-0000-2.json"},
      {{at(2025, 3, 3, 0, 0), 999}, "data-2025-03-03-0000-999.json"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(backupName(c.stamp), c.name);
    EXPECT_EQ(parseBackupName(c.name), c.stamp) << c.name;
    EXPECT_TRUE(isBackupTempName(backupTempName(c.name))) << c.name;
    // A copy still under its temporary name must not be taken for a finished backup.
    EXPECT_FALSE(parseBackupName(backupTempName(c.name))) << c.name;
  }
}

TEST(BackupNames, AnythingElseIsNoBackup) {
  // Each stamp has one spelling only: serial 1 is refused because the first copy carries none, and
  // 02 because of its leading zero. Month 13, day 0, hour 24 and minute 60 are just out of range.
  // The sign in "+025" fills four places and would pass a lenient number reader. Folder parts
  // before or after the name are refused as well.
  for (const char* name : {"",
                           "data.json",
                           "data-2025-03-03-0905",
                           "data-2025-03-03-0905.json.tmp",
                           "../data-2025-03-03-0905.json",
                           "data-2025-03-03-0905.json/..",
                           "Data-2025-03-03-0905.json",
                           "data-2025-13-03-0905.json",
                           "data-2025-03-00-0905.json",
                           "data-2025-03-03-2405.json",
                           "data-2025-03-03-0960.json",
                           "data-2025-03-03-0905-1.json",
                           "data-2025-03-03-0905-02.json",
                           "data-2025-03-03-0905-1000.json",
                           "data-2025-03-03-0905-.json",
                           "data-2025-3-03-0905.json",
                           "data-2025-03-03-905.json",
                           "data-2025-03-03-0905 .json",
                           "data-+025-03-03-0905.json",
                           "sub/data-2025-03-03-0905.json"}) {
    EXPECT_FALSE(parseBackupName(name)) << name;
  }
}

TEST(DaysSinceEpoch, CountsLeapYears) {
  EXPECT_EQ(daysSinceEpoch(1970, 1, 1), 0);
  // 2000 is divisible by 400 and has a 29 February, so two days lie between these dates; 2100 is
  // divisible by 100 but not by 400, so only one does.
  EXPECT_EQ(daysSinceEpoch(2000, 3, 1) - daysSinceEpoch(2000, 2, 28), 2);
  EXPECT_EQ(daysSinceEpoch(2100, 3, 1) - daysSinceEpoch(2100, 2, 28), 1);
}

}  // namespace
}  // namespace velmora
