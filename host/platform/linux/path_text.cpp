// Path text on Linux: the file name bytes as they are.
#include "platform/path_text.h"

namespace velmora {

std::string pathText(const std::filesystem::path& path) { return path.native(); }

}  // namespace velmora
