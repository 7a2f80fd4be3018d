// The Windows file explorer, started to open a folder or to show a file selected.
#include "platform/file_manager.h"

#include "platform/os_error.h"
#include "platform/windows/long_path.h"
#include "platform/windows/process.h"

namespace velmora {
namespace {

Status<std::string> reasonOf(const Status<>& started) {
  if (started) return done;
  return fail(osErrorText(started.error()));
}

// The Windows file explorer, started and never waited for.
class Explorer final : public FileManager {
 public:
  Status<std::string> openFolder(const std::filesystem::path& folder) override {
    return reasonOf(windows::startDetached(L"explorer", windows::quoteArgument(windows::plainPath(folder))));
  }

  // The explorer reads "/select," and the quoted path as one argument of its own syntax: it goes on the command
  // line as it is, without the usual quoting.
  Status<std::string> showFile(const std::filesystem::path& file) override {
    return reasonOf(windows::startDetached(L"explorer", L"/select,\"" + windows::plainPath(file) + L"\""));
  }
};

}  // namespace

std::shared_ptr<FileManager> desktopFileManager() { return std::make_shared<Explorer>(); }

}  // namespace velmora
