// The web view on Windows: WebView2, loaded at run time.
#pragma once

#include "shell-windows/web_view.h"

namespace velmora::windows {

// Makes a WebView2 view in `parent`: the loader is "WebView2Loader.dll" beside the executable, the user data
// folder "WebView2" beside the data folder. No runtime on the machine is a failure `done` reports.
void makeWebView2(HWND parent, WebViewEvents events, WebViewCreated done);

}  // namespace velmora::windows
