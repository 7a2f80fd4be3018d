// The application icon drawn at a size, and as tray pixmaps.
#include "shell/app_icon.h"

namespace velmora {

namespace {

// Turns the PNG bitmaps built into the program into pixbufs of a wanted size, and pixbufs into the
// bytes a tray takes. appIconPixbuf chooses a bitmap, has decodePng read it and scales the result
// if needed; toIconPixmap works on its own from the pixbuf it is given. Failures come back as a
// null pointer or an empty pixmap.
GObjectPtr<GdkPixbuf> decodePng(std::span<const unsigned char> png) {
  auto loader = GObjectPtr<GdkPixbufLoader>::adopt(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!loader) return {};
  const bool written = gdk_pixbuf_loader_write(loader.get(), png.data(), png.size(), nullptr);
  // Closed even after a failed write, as a loader must be before its last reference goes.
  const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
  if (!written || !closed) return {};
  // The loader only lends its pixbuf, so a reference of our own must outlive it.
  return GObjectPtr<GdkPixbuf>::share(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

}  // namespace

GObjectPtr<GdkPixbuf> appIconPixbuf(int size) {
  const auto bitmaps = appIconBitmaps();
  if (bitmaps.empty() || size <= 0) return {};
  // Relies on the smallest-first order: with 16, 32 and 48, asking for 24 takes 32, and asking for
  // 64 falls back to 48, scaled up.
  const AppIconBitmap* chosen = &bitmaps.back();
  for (const AppIconBitmap& bitmap : bitmaps) {
    if (bitmap.size >= size) {
      chosen = &bitmap;
      break;
    }
  }
  GObjectPtr<GdkPixbuf> pixbuf = decodePng(chosen->png);
  if (!pixbuf || chosen->size == size) return pixbuf;
  return GObjectPtr<GdkPixbuf>::adopt(gdk_pixbuf_scale_simple(pixbuf.get(), size, size, GDK_INTERP_BILINEAR));
}

IconPixmap toIconPixmap(GdkPixbuf* pixbuf) {
  IconPixmap pixmap;
  if (!pixbuf || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) return pixmap;
  pixmap.width = gdk_pixbuf_get_width(pixbuf);
  pixmap.height = gdk_pixbuf_get_height(pixbuf);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
  pixmap.argb.reserve(static_cast<size_t>(pixmap.width) * pixmap.height * 4);
  for (int y = 0; y < pixmap.height; ++y) {
    // Rows may end in padding, so they are stepped by stride, not by width times channels.
    const guchar* row = pixels + static_cast<ptrdiff_t>(y) * stride;
    for (int x = 0; x < pixmap.width; ++x) {
      const guchar* rgba = row + static_cast<ptrdiff_t>(x) * channels;
      // Alpha moves to the front: RGBA 10, 20, 30, 40 becomes 40, 10, 20, 30. Without an alpha
      // channel the pixel counts as opaque.
      pixmap.argb.push_back(hasAlpha ? rgba[3] : 0xff);
      pixmap.argb.insert(pixmap.argb.end(), rgba, rgba + 3);
    }
  }
  return pixmap;
}

}  // namespace velmora
