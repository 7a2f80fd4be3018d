// What the program says of itself.
#pragma once

namespace velmora {

// The product version: `app_version`, `velmora --version`; the package's version (CMake's project) matches it.
inline constexpr const char* productVersion = "1.0.0";

}  // namespace velmora
