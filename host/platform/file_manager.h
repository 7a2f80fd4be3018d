// The desktop's file manager, as the commands see it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/result.h"

namespace velmora {

// The desktop's file manager, started for the user and never waited for. A failure is its reason, in the
// system's own words ("No application is registered as handling this file", "… (os error 2)").
class FileManager {
 public:
  virtual ~FileManager() = default;

  // Opens a window on the folder; fails when no file manager can be started.
  virtual Status<std::string> openFolder(const std::filesystem::path& folder) = 0;

  // Opens a window on the file's folder with the file selected, where the file manager can do so.
  virtual Status<std::string> showFile(const std::filesystem::path& file) = 0;
};

// The file manager of the user's desktop session.
std::shared_ptr<FileManager> desktopFileManager();

}  // namespace velmora
