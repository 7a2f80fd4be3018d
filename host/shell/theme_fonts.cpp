#include "shell/theme_fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "shell/gobject_ptr.h"

namespace velmora {
namespace {

// The theme's own choices, in its order of preference (the names other systems give their interface font
// are left out: no Linux system has them).
const std::vector<std::string> kTextFamilies{"Segoe UI", "Roboto", "Noto Sans", "Ubuntu", "Helvetica Neue"};
const std::vector<std::string> kMonoFamilies{"Consolas", "SFMono-Regular"};

std::vector<std::string> installedFamilies() {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  std::vector<std::string> names;
  names.reserve(count);
  for (int i = 0; i < count; ++i) names.emplace_back(pango_font_family_get_name(families[i]));
  g_free(families);
  return names;
}

bool sameFamily(const std::string& a, const std::string& b) {
  return a.size() == b.size() && g_ascii_strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

}  // namespace

std::string fontList(const std::vector<std::string>& wanted, const std::vector<std::string>& installed,
                     const char* generic) {
  std::string list;
  for (const auto& family : wanted) {
    const bool present =
        std::any_of(installed.begin(), installed.end(), [&](const auto& name) { return sameFamily(name, family); });
    if (present) list += "'" + family + "', ";  // names of the list above: no quote or backslash to escape
  }
  return list + generic;
}

void addThemeFonts(WebKitUserContentManager* contentManager) {
  const std::vector<std::string> installed = installedFamilies();
  const std::string css = ":root { --ui-font: " + fontList(kTextFamilies, installed, "sans-serif") +
                          "; --mono-font: " + fontList(kMonoFamilies, installed, "monospace") + "; }";
  WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(css.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                            WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  webkit_user_content_manager_add_style_sheet(contentManager, sheet);
  webkit_user_style_sheet_unref(sheet);
}

}  // namespace velmora
