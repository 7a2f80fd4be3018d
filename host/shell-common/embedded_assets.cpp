// Looking up a file of the UI bundle.
#include "shell-common/embedded_assets.h"

namespace velmora {

const EmbeddedAsset* findAsset(std::span<const EmbeddedAsset> assets, std::string_view path) {
  if (path == "/" || path.empty()) path = "/index.html";
  for (const EmbeddedAsset& asset : assets) {
    if (asset.path == path) return &asset;
  }
  return nullptr;
}

}  // namespace velmora
