// A stand-in for the web view, for tests under Wine: a child window and a line of JSON per event.
#pragma once

#include "shell-windows/web_view.h"

namespace velmora::windows::testing {

// Makes the stand-in view. It connects to 127.0.0.1 at the port in VELMORA_STANDIN_PORT and speaks
// line-delimited JSON with the driver there: what the shell asks of the view goes out ({"kind": "script" |
// "navigate" | "post" | "execute" | "bounds" | "visible" | "response" | "navigation", …}), and the page's side
// comes in ({"do": "fetch" | "navigate" | "post" | "crash" | "block", …}). With VELMORA_STANDIN_FAIL set, the
// creation fails with that text instead.
void makeStandInWebView(HWND parent, WebViewEvents events, WebViewCreated done);

}  // namespace velmora::windows::testing
