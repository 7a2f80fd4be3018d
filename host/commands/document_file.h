// The document file: one JSON text saved and loaded as it is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace velmora {

// The document is one JSON text, stored byte for byte as the page sent it; the host never reads inside it.
inline constexpr const char* documentFileName = "data.json";
inline constexpr const char* documentTempName = "data.json.tmp";

// The stored document text, or nothing when no document has been saved yet.
Result<std::optional<std::string>, std::string> loadDocument(const std::filesystem::path& dataDir);

// Replaces the stored document with `json`. The text goes to "data.json.tmp" first and reaches stable storage
// before a rename puts it in place, so "data.json" always holds one whole document: the old one until the
// rename, the new one after it, whatever happens to the process or the machine in between.
Status<std::string> saveDocument(const std::filesystem::path& dataDir, std::string_view json);

}  // namespace velmora
