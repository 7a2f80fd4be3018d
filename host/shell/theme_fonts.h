#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <vector>

namespace velmora {

// The page names a list of font families for its text. Each family the system lacks makes the web process
// search the system's fonts before it can draw, so the page is given, as a user style sheet, the lists cut
// down to the families installed here (the variables --ui-font and --mono-font; a page without the host
// keeps its full lists).
void addThemeFonts(WebKitUserContentManager* contentManager);

// The installed ones among `wanted`, in the order given, as a CSS font list ending in `generic`.
std::string fontList(const std::vector<std::string>& wanted, const std::vector<std::string>& installed,
                     const char* generic);

}  // namespace velmora
