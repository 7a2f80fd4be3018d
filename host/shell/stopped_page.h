// The page shown when the UI crashed again right after a reload.
#pragma once

#include <webkit2/webkit2.h>

namespace velmora {

// What the window shows when the page has crashed again right after being reloaded: that the display stopped,
// that the data is saved (every change already is), and a button that loads the page again.
void showStoppedPage(WebKitWebView* view);

}  // namespace velmora
