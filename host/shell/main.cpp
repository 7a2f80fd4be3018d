#include <cstdio>

#include "shell/embedded_assets.h"

// Placeholder until the shell lands.
int main() {
  std::printf("Velmora: %zu embedded files\n", velmora::embeddedAssets().size());
  return 0;
}
