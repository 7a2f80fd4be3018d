#include "platform/graphics.h"

#include <filesystem>
#include <system_error>

namespace velmora {

// A GPU driver offers a render node (/dev/dri/renderD128 and on); without any, Mesa renders in software.
bool hasGpuRenderer() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace velmora
