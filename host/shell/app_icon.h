// The application icon carried inside the executable.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <span>
#include <vector>

#include "shell/gobject_ptr.h"

namespace velmora {

// The application icon drawn at one size, as a PNG file's bytes.
struct AppIconBitmap {
  int size = 0;
  std::span<const unsigned char> png;
};

// The icon at the sizes trays and window managers draw, smallest first (generated from host/resources).
std::span<const AppIconBitmap> appIconBitmaps();

// The icon at `size` × `size` pixels, from the bitmap of that size or else the next larger one scaled down;
// null if none can be read.
GObjectPtr<GdkPixbuf> appIconPixbuf(int size);

// One bitmap of the icon as the tray protocol carries it: ARGB32 pixels in network byte order.
struct IconPixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> argb;
};

IconPixmap toIconPixmap(GdkPixbuf* pixbuf);

}  // namespace velmora
