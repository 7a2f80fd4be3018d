// The content types the app's files are served with.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The standard content type of a path's extension; "application/octet-stream" for any other.
std::string contentTypeFor(std::string_view path);

}  // namespace velmora
