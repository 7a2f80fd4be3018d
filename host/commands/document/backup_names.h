// The names of the rolling backups in "Sauvegardes", made from the local minute and read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/local_time.h"

namespace velmora {

// The rolling copies of the document live in the data directory's "Sauvegardes", one file per copy, named
// after the local minute it was taken: "data-2025-03-03-0905.json". A second, different copy taken in the
// same minute gets "-2" before ".json" (then "-3" …), so no copy ever replaces another.
inline constexpr const char* backupsFolderName = "Sauvegardes";

struct BackupStamp {
  LocalTime time;
  int serial = 1;  // 1 for the plain name, 2 and up for later copies of the same minute
  auto operator<=>(const BackupStamp&) const = default;
};

std::string backupName(const BackupStamp& stamp);

// The stamp of a backup's file name, or nothing for any other name (temporary files, strays, escapes).
std::optional<BackupStamp> parseBackupName(std::string_view name);

// Where a copy is written before it is renamed to its name: never a name `parseBackupName` accepts.
std::string backupTempName(std::string_view name);
bool isBackupTempName(std::string_view name);

}  // namespace velmora
