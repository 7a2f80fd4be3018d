// Showing the stopped page in the web view.
#include "shell/stopped_page.h"

#include <string>

#include "shell-common/stopped_page_text.h"
#include "shell/asset_scheme.h"

namespace velmora {

void showStoppedPage(WebKitWebView* view) {
  const std::string page = stoppedPageHtml(kAppStartUri);
  // Shown in place of the page, at its address: "Recharger" then goes back to the real one.
  webkit_web_view_load_alternate_html(view, page.c_str(), kAppStartUri, nullptr);
}

}  // namespace velmora
