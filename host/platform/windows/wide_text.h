// UTF-8 and UTF-16 conversions.
#pragma once

#include <string>
#include <string_view>

// Windows speaks UTF-16; the commands and the page speak UTF-8.
namespace velmora::windows {

// The UTF-8 text as UTF-16; an ill-formed sequence becomes U+FFFD.
std::wstring widen(std::string_view utf8);

// The UTF-16 text as UTF-8; a lone surrogate (possible in a file name) becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

}  // namespace velmora::windows
