// The content types the app's files are served with.
#include "shell-common/content_types.h"

#include <array>
#include <utility>

namespace velmora {

// Tests the path's ending against a fixed table and returns the first match's type.
std::string contentTypeFor(std::string_view path) {
  // Keep the count equal to the rows: a spare empty entry would match every path.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  for (const auto& [extension, type] : types) {
    // Case-sensitive, on the whole path: "/a.JS" or "/a.js?v=1" gets the fallback.
    if (path.ends_with(extension)) return std::string(type);
  }
  return "application/octet-stream";
}

}  // namespace velmora
