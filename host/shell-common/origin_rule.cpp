// Which addresses belong to the app's own origin.
#include "shell-common/origin_rule.h"

namespace velmora {

bool isWithinOrigin(std::string_view origin, std::string_view uri) {
  if (!uri.starts_with(origin)) return false;
  const std::string_view rest = uri.substr(origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

}  // namespace velmora
