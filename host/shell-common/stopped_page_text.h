// The page shown when the UI crashed again right after a reload.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The stopped page: that the display stopped, that the data is saved (every change already is), and a button
// "Recharger" that loads `startUri`. Self-contained, in French; both shells show it in place of the page.
std::string stoppedPageHtml(std::string_view startUri);

}  // namespace velmora
