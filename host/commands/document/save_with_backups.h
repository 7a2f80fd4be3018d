// Saving the document with the backups that must come first, and keeping copies of it.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/document/known_document.h"
#include "platform/local_time.h"
#include "platform/result.h"

namespace velmora {

// What a save has to tell the user besides having saved.
struct SaveNotice {
  // The copy the save would have made first could not be made; the document was saved all the same.
  std::optional<std::string> backupFailure;
  // Another program had changed "data.json": its version was kept as this backup before being replaced.
  std::optional<std::string> keptExternal;
  // Another program had removed "data.json": the save wrote it anew.
  bool rewrittenRemoved = false;
};

// What a save answers the page: null, or the notice as an object of those members that are set.
nlohmann::json noticeValue(const SaveNotice& notice);

// Saves the document, in pieces written one after another (`writeDocumentFile`), after the copies that must come
// first: the version another program left in "data.json", kept as a backup before it is replaced (and if it
// cannot be kept, nothing is replaced), up to the very moment of the replace; otherwise, on the day's first save,
// the day's copy of "data.json". A failed save tells why the copy failed too.
Result<SaveNotice, std::string> saveWithBackups(const std::filesystem::path& dataDir,
                                                std::span<const std::string_view> pieces, KnownDocument& known,
                                                const LocalTime& now);

// Keeps the present "data.json" as a backup (before an import or a restore, or a found file the page cannot
// take); answers its name, or nothing when there is no document file yet. What was kept may be replaced.
Result<std::optional<std::string>, std::string> backUpFile(const std::filesystem::path& dataDir, KnownDocument& known,
                                                           const LocalTime& now);

// Keeps `json` as a backup (the page's own version, before it takes another program's); answers its name.
Result<std::string, std::string> backUpText(const std::filesystem::path& dataDir, std::string_view json,
                                            const LocalTime& now);

}  // namespace velmora
