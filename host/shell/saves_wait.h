// Waiting for the page's saves before the program ends.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>

namespace velmora {

// Calls `done` once, when the page in `view` says that every change it made so far is saved, or when it
// cannot say (no answer within a few seconds, a page that failed or is gone).
void whenPageSaved(WebKitWebView* view, std::function<void()> done);

}  // namespace velmora
