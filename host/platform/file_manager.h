// The desktop's file manager, as the commands see it.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/result.h"

namespace velmora {

// The desktop's file manager, started for the user and never waited for.
class FileManager {
 public:
  virtual ~FileManager() = default;

  // Opens a window on the folder; fails when the file manager cannot be started.
  virtual Status<> openFolder(const std::filesystem::path& folder) = 0;

  // Opens a window on the file's folder with the file selected, where the file manager can do so.
  virtual Status<> showFile(const std::filesystem::path& file) = 0;
};

// The file manager of the user's desktop session.
std::shared_ptr<FileManager> desktopFileManager();

}  // namespace velmora
