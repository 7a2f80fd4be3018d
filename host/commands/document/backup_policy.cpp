// The keeping rule of the rolling backups, as a pure function of their stamps and the day.
#include "commands/document/backup_policy.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace velmora {
namespace {

// The index of the Monday-to-Sunday week holding the day; 1970-01-01 was a Thursday.
long weekOf(const LocalTime& t) {
  const long days = daysSinceEpoch(t.year, t.month, t.day) + 3;  // days since Monday 1969-12-29
  return days >= 0 ? days / 7 : -((-days + 6) / 7);
}

}  // namespace

long daysSinceEpoch(int year, int month, int day) {
  // Howard Hinnant's days_from_civil.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::vector<bool> backupsToKeep(const std::vector<BackupStamp>& stamps, const LocalTime& now) {
  // A copy named later than now was made before this minute, by a clock that has since gone back: it ranks
  // as now, after the copies of this very minute.
  const auto ranked = [&](const BackupStamp& stamp) { return std::min(stamp.time, now); };
  const auto newer = [&](size_t a, size_t b) {
    const BackupStamp &sa = stamps[a], &sb = stamps[b];
    const bool futureA = now < sa.time, futureB = now < sb.time;
    return std::tuple(ranked(sb), futureA, sb) < std::tuple(ranked(sa), futureB, sa);
  };
  std::vector<size_t> newestFirst(stamps.size());
  std::iota(newestFirst.begin(), newestFirst.end(), 0);
  std::stable_sort(newestFirst.begin(), newestFirst.end(), newer);

  std::vector<bool> keep(stamps.size(), false);
  for (size_t rank = 0; rank < newestFirst.size() && rank < recentBackupsKept; ++rank) keep[newestFirst[rank]] = true;
  const long thisWeek = weekOf(now);
  std::map<long, bool> weekHasOne;
  for (size_t index : newestFirst) {
    const long week = weekOf(ranked(stamps[index]));
    if (week >= thisWeek || week < thisWeek - weeklyBackupsKept || weekHasOne[week]) continue;
    weekHasOne[week] = true;  // the first seen is the newest of its week
    keep[index] = true;
  }
  return keep;
}

}  // namespace velmora
