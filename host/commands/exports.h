// Export files and the names they may take.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_manager.h"
#include "platform/result.h"

namespace velmora {

// ASCII letters, digits, "-", "_" and ".", not starting with ".": always one plain file name inside "Exports".
bool isValidExportName(std::string_view name);

// Writes an export file into "Exports", overwriting one of the same name, and shows it in the file manager.
// Answers the file's full path.
Result<std::string, std::string> exportFile(const std::filesystem::path& executableFolder, std::string_view name,
                                            std::string_view content, FileManager& fileManager);

// Shows an export written earlier in the file manager, selected in its folder.
Status<std::string> showExport(const std::filesystem::path& executableFolder, std::string_view name,
                               FileManager& fileManager);

}  // namespace velmora
