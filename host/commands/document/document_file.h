// The document file: one JSON text written and read as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/result.h"

namespace velmora {

// The document is one JSON text, stored byte for byte as the page sent it: no save looks inside it (only the trip
// to the page drops its indentation, `compactJson`).
inline constexpr const char* documentFileName = "data.json";
inline constexpr const char* documentTempName = "data.json.tmp";

// The stored document text, or nothing when no document has been saved yet.
Result<std::optional<std::string>, std::string> readDocumentFile(const std::filesystem::path& dataDir);

// What a save asks of its caller at the moment "data.json" is replaced, so that no version another program
// wrote there goes with it. A failure of either fails the save with that text, "data.json" as it was found.
struct ReplaceGuard {
  // Where the file system swaps the two files in one step: what "data.json" held at that very moment, or why
  // it cannot be read (it is then replaced all the same, as a rename would replace it).
  std::function<Status<std::string>(const Result<std::string>& replaced)> afterSwap;
  // Where it cannot: called once the new text is on stable storage, just before the rename.
  std::function<Status<std::string>()> beforeRename;
};

// The new "data.json" as a save left it: its stamp, taken before the folder is flushed (nothing when it could
// not be read), and the time just before it was taken.
struct SavedStamp {
  std::optional<fs::FileStamp> stamp;
  std::int64_t takenAtNs = 0;
};

// Replaces the stored document with `json`. The text goes to "data.json.tmp" first and reaches stable storage
// before it takes the place of "data.json", so "data.json" always holds one whole document: the old one until
// then, the new one after it, whatever happens to the process or the machine in between.
Result<SavedStamp, std::string> writeDocumentFile(const std::filesystem::path& dataDir, std::string_view json,
                                                  const ReplaceGuard& guard = {});
// The same of a text in pieces, written one after another.
Result<SavedStamp, std::string> writeDocumentFile(const std::filesystem::path& dataDir,
                                                  std::span<const std::string_view> pieces,
                                                  const ReplaceGuard& guard = {});

}  // namespace velmora
