// Writing and reading the names of the rolling backups.
#include "commands/document/backup_names.h"

#include <cstdio>

namespace velmora {
namespace {

constexpr std::string_view kPrefix = "data-";
constexpr std::string_view kSuffix = ".json";
constexpr std::string_view kTempSuffix = ".tmp";

// Reads exactly `digits` decimal digits from the front of `text`.
std::optional<int> takeNumber(std::string_view& text, size_t digits) {
  // Every refusal returns before `text` is shortened, so the caller's view moves on only when a
  // number was read.
  if (text.size() < digits) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(digits);
  return value;
}

bool take(std::string_view& text, std::string_view expected) {
  if (!text.starts_with(expected)) return false;
  text.remove_prefix(expected.size());
  return true;
}

bool plausible(const LocalTime& t) {
  // Lower bounds for hour and minute are not needed, since takeNumber reads no sign. The day is
  // checked against 31 whatever the month.
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour <= 23 && t.minute <= 59;
}

}  // namespace

std::string backupName(const BackupStamp& stamp) {
  const LocalTime& t = stamp.time;
  char text[48];
  std::snprintf(text, sizeof text, "data-%04d-%02d-%02d-%02d%02d", t.year, t.month, t.day, t.hour, t.minute);
  std::string name = text;
  // Serial 1 adds nothing and parseBackupName refuses "-1", so a stamp has a single spelling;
  // serial 2 at 09:05 ends in "-0905-2.json".
  if (stamp.serial > 1) name += "-" + std::to_string(stamp.serial);
  return name + std::string(kSuffix);
}

std::optional<BackupStamp> parseBackupName(std::string_view name) {
  // `name` is a copy of the caller's view, so it can be cut from both ends until only the digits
  // and dashes remain.
  if (!take(name, kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  name.remove_suffix(kSuffix.size());
  BackupStamp stamp;
  LocalTime& t = stamp.time;
  auto year = takeNumber(name, 4);
  if (!year || !take(name, "-")) return std::nullopt;
  auto month = takeNumber(name, 2);
  if (!month || !take(name, "-")) return std::nullopt;
  auto day = takeNumber(name, 2);
  if (!day || !take(name, "-")) return std::nullopt;
  auto hour = takeNumber(name, 2);
  // A missing hour leaves the minute empty too, so the next test covers both.
  auto minute = hour ? takeNumber(name, 2) : std::nullopt;
  if (!minute) return std::nullopt;
  t = {*year, *month, *day, *hour, *minute};
  if (!plausible(t)) return std::nullopt;
  if (name.empty()) return stamp;
  // A serial: "-" then 2 to 999 without a leading zero.
  if (!take(name, "-") || name.empty() || name.size() > 3 || name.front() == '0') return std::nullopt;
  // Asking for all the remaining characters refuses strays such as "2x", and the three-character
  // limit above keeps the value within 999.
  auto serial = takeNumber(name, name.size());
  if (!serial || *serial < 2) return std::nullopt;
  stamp.serial = *serial;
  return stamp;
}

// The leading dot makes the prefix test of parseBackupName fail, so a half-written copy is not
// listed as a backup.
std::string backupTempName(std::string_view name) { return "." + std::string(name) + std::string(kTempSuffix); }

bool isBackupTempName(std::string_view name) {
  if (!take(name, ".") || !name.ends_with(kTempSuffix)) return false;
  name.remove_suffix(kTempSuffix.size());
  // The inner name must itself be a valid backup name, so other programs' hidden ".tmp" files do
  // not match.
  return parseBackupName(name).has_value();
}

}  // namespace velmora
