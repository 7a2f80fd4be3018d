// The day the last reminder was given, kept in a small file of the data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace velmora {

// Beside the lock and away from the document: it is the program's own record, not the user's data, so it is
// neither saved with the document (nor backed up, nor undone) nor read by another program.
inline constexpr const char* reminderDayFileName = ".velmora.reminder";

// Whether a text is a calendar day YYYY-MM-DD.
bool isDayText(std::string_view text);

// The day written last; nothing when the file is missing, unreadable or holds anything else.
std::optional<std::string> readReminderDay(const std::filesystem::path& dataDir);

// Replaces the file whole (through a temporary file), so that a crash leaves the old day or the new one.
Status<std::string> writeReminderDay(const std::filesystem::path& dataDir, const std::string& day);

}  // namespace velmora
