// Saving and loading the document file, replaced whole on each save.
#include "commands/document_file.h"

#include "commands/utf8.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {

Result<std::optional<std::string>, std::string> loadDocument(const std::filesystem::path& dataDir) {
  auto content = fs::readFile(dataDir / documentFileName);
  // Only a missing file means "nothing saved yet"; any other failure must not pass for an empty document,
  // or the next save would replace the user's data.
  if (!content && isNotFound(content.error())) return std::optional<std::string>();
  if (!content) return fail(osErrorText(content.error()));
  if (!isValidUtf8(*content)) return fail(std::string("stream did not contain valid UTF-8"));
  return std::optional<std::string>(std::move(*content));
}

Status<std::string> saveDocument(const std::filesystem::path& dataDir, std::string_view json) {
  auto failure = [](OsError error) { return fail("Écriture impossible : " + osErrorText(error)); };
  const auto temp = dataDir / documentTempName;
  if (auto written = fs::writeFile(temp, json, fs::Durability::flushed); !written) return failure(written.error());
  if (auto renamed = fs::renameReplacing(temp, dataDir / documentFileName); !renamed) return failure(renamed.error());
  // The rename itself is durable only once the folder's entries are flushed.
  if (auto synced = fs::syncFolder(dataDir); !synced) return failure(synced.error());
  return done;
}

}  // namespace velmora
