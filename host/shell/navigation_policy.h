// What the web view may navigate to.
#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace velmora {

// The view only ever shows the app's own pages: navigation to any other origin (links, scripts, files
// dropped on the window) and new windows are refused, and responses the view cannot show are not downloaded.
void confineToAppOrigin(WebKitWebView* view);

// The decision for one navigation target, kept apart from WebKit for clarity.
bool mayNavigateTo(std::string_view uri);

}  // namespace velmora
