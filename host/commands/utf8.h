// UTF-8 checks, and bytes made into text to show.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The bytes as UTF-8 text, each ill-formed sequence replaced by U+FFFD. File names are bytes on Linux,
// and everything sent to the page must be text.
std::string toDisplayText(std::string_view bytes);

}  // namespace velmora
