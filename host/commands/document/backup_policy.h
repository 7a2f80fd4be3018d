// Which rolling backups are kept: the newest ten and one per week for eight weeks.
#pragma once

#include <vector>

#include "commands/document/backup_names.h"

namespace velmora {

inline constexpr size_t recentBackupsKept = 10;
inline constexpr int weeklyBackupsKept = 8;

// Which backups to keep at `now`: the 10 most recent, and beyond them the newest of each of the 8 calendar
// weeks (Monday to Sunday) before the current one. Stamps later than `now` (a clock set back, a zone further
// west, the autumn hour that comes twice) rank as `now`, in their own order. Answers one flag per stamp, in the
// order given.
std::vector<bool> backupsToKeep(const std::vector<BackupStamp>& stamps, const LocalTime& now);

// Days since 1970-01-01 of a calendar date (proleptic Gregorian).
long daysSinceEpoch(int year, int month, int day);

}  // namespace velmora
