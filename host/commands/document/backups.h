// The rolling backups of the document in "Sauvegardes": listing, reading, keeping a copy, pruning.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "commands/document/backup_names.h"
#include "platform/result.h"

namespace velmora {

// How every failure to make or tidy a copy begins; the system's text follows.
inline constexpr const char* backupFailurePrefix = "Sauvegarde automatique impossible : ";

// The backups in "Sauvegardes", newest first; none when the folder does not exist yet.
Result<std::vector<std::string>, std::string> listBackups(const std::filesystem::path& dataDir);

// The text of one backup, named as `listBackups` names it; any other name is refused before the disk is touched.
Result<std::string, std::string> readBackup(const std::filesystem::path& dataDir, std::string_view name);

// Whether a backup was taken on the calendar day of `now`, before it.
bool hasBackupOfDay(const std::filesystem::path& dataDir, const LocalTime& now);

// Keeps `content` (the bytes of "data.json") as the backup of the minute `now`, and answers its name. The copy
// is written to a temporary file, flushed, then renamed to a name that is free: a copy of the same minute
// with other content gets the next serial, one with the same content is already kept. Failures start with
// `backupFailurePrefix`.
Result<std::string, std::string> keepBackup(const std::filesystem::path& dataDir, std::string_view content,
                                            const LocalTime& now);

// Deletes the backups the keeping rule lets go, and temporary files left by a copy that was cut short (or
// finishes the copy, where only its rename was left to do). The copy
// named `justKept` stays whatever the rule says, so that a copy is never made and deleted in one step.
Status<std::string> pruneBackups(const std::filesystem::path& dataDir, const LocalTime& now,
                                 std::string_view justKept = {});

}  // namespace velmora
