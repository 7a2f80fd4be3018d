// Export files written into "Exports" under a checked name.
#include "commands/exports.h"

#include <algorithm>

#include "commands/data_directory.h"
#include "platform/file_system.h"
#include "platform/os_error.h"

namespace velmora {
namespace {

// Writes exports into one folder under the data directory and shows them again later by name. Both
// operations check the name first, then resolve the data directory anew on each call, so no path
// is kept between them. Failures come back as text to display.
bool isExportNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

}  // namespace

// The empty test must come first, since front() on an empty view is undefined. "." and ".." would
// pass the character test, so the leading-dot rule is what refuses them; "a..b" is accepted.
bool isValidExportName(std::string_view name) {
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), isExportNameCharacter);
}

Result<std::string, std::string> exportFile(const std::filesystem::path& executableFolder, std::string_view name,
                                            std::string_view content, FileManager& fileManager) {
  if (!isValidExportName(name)) return fail("Nom de fichier invalide : " + std::string(name));
  auto dataDir = resolveDataDir(executableFolder);
  if (!dataDir) return fail(dataDir.error());
  const auto folder = *dataDir / exportsFolderName;
  if (auto created = fs::createFolders(folder); !created) return fail(osErrorText(created.error()));
  const auto file = folder / name;
  if (auto written = fs::writeFile(file, content); !written) {
    return fail("Export impossible : " + osErrorText(written.error()));
  }
  // The file is written; a file manager that cannot show it changes nothing about that.
  (void)fileManager.showFile(file);
  return displayPath(file);
}

Status<std::string> showExport(const std::filesystem::path& executableFolder, std::string_view name,
                               FileManager& fileManager) {
  if (!isValidExportName(name)) return fail("Nom de fichier invalide : " + std::string(name));
  auto dataDir = resolveDataDir(executableFolder);
  if (!dataDir) return fail(dataDir.error());
  const auto file = *dataDir / exportsFolderName / name;
  // Tested before the file manager is called, so that a missing export gets its own message.
  if (!fs::exists(file)) return fail("Fichier introuvable : " + displayPath(file));
  // Showing the file is the whole task here, so its failure is returned, whereas `exportFile`
  // ignores it.
  if (auto shown = fileManager.showFile(file); !shown) {
    return fail("Impossible d'ouvrir l'explorateur : " + shown.error());
  }
  return done;
}

}  // namespace velmora
