// The UI bundle carried inside the executable.
#pragma once

#include <span>
#include <string_view>

namespace velmora {

// One file of the UI bundle, carried inside the executable.
struct EmbeddedAsset {
  std::string_view path;  // as served, e.g. "/index.html"
  std::string_view bytes;
};

// Generated at build time from the UI's Vite bundle.
std::span<const EmbeddedAsset> embeddedAssets();

// The file of `assets` served at `path` ("/" and "" mean "/index.html"), or nothing.
const EmbeddedAsset* findAsset(std::span<const EmbeddedAsset> assets, std::string_view path);

}  // namespace velmora
