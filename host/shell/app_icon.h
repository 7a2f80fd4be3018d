// The application icon carried inside the executable.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "shell/gobject_ptr.h"

namespace velmora {

// The application icon's SVG artwork, carried inside the executable (generated from host/resources).
std::string_view appIconSvg();

// The icon drawn at `size` × `size` pixels; null when the SVG loader is missing.
GObjectPtr<GdkPixbuf> appIconPixbuf(int size);

// One bitmap of the icon as the tray protocol carries it: ARGB32 pixels in network byte order.
struct IconPixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> argb;
};

IconPixmap toIconPixmap(GdkPixbuf* pixbuf);

}  // namespace velmora
