// Path text on Windows: the UTF-16 name as UTF-8.
#include "platform/path_text.h"

#include "platform/windows/wide_text.h"

namespace velmora {

std::string pathText(const std::filesystem::path& path) { return windows::narrow(path.native()); }

}  // namespace velmora
