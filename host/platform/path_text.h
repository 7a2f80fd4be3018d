// A path as UTF-8 text, whatever the system's file names are made of.
#pragma once

#include <filesystem>
#include <string>

namespace velmora {

// The path's text in UTF-8, as far as the system's file names allow: Linux names are bytes and come back
// unchanged, whatever they hold; Windows names are UTF-16 and come back converted, a lone surrogate as U+FFFD.
std::string pathText(const std::filesystem::path& path);

}  // namespace velmora
