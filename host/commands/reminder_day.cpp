// The day the last reminder was given: read and written as one line in the data folder.
#include "commands/reminder_day.h"

#include <cctype>

#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {

bool isDayText(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  // Every place but the two dashes holds a digit by now, so each pair gives 0 to 99: "2025-13-01"
  // gives month 13 and is refused.
  const int month = (text[5] - '0') * 10 + (text[6] - '0');
  const int day = (text[8] - '0') * 10 + (text[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::optional<std::string> readReminderDay(const std::filesystem::path& dataDir) {
  auto bytes = fs::readFile(dataDir / reminderDayFileName);
  if (!bytes) return std::nullopt;
  // The writer ends the line with a newline, which must go before the check for exactly ten
  // characters.
  std::string day = *bytes;
  while (!day.empty() && (day.back() == '\n' || day.back() == '\r')) day.pop_back();
  if (!isDayText(day)) return std::nullopt;
  return day;
}

Status<std::string> writeReminderDay(const std::filesystem::path& dataDir, const std::string& day) {
  const auto file = dataDir / reminderDayFileName;
  auto temporary = file;
  temporary += ".tmp";
  auto written = fs::writeFile(temporary, day + "\n");
  if (written) written = fs::renameReplacing(temporary, file);
  if (written) return done;
  (void)fs::removeFile(temporary);
  // This is still the error of the step that failed, the write or the rename: the removal's own
  // result is dropped so as not to hide it.
  return fail(osErrorText(written.error()));
}

}  // namespace velmora
