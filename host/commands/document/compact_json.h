// The stored document without the white space between its tokens, for the trip to the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// `text` with every space, tab, line feed and carriage return outside strings removed: the same JSON value in
// fewer bytes (the stored file is indented). Nothing when
// `text` is not exactly one JSON value (strict grammar): such a text must reach the parser as it is, so that
// its error reads the same.
std::optional<std::string> compactJson(std::string_view text);

}  // namespace velmora
