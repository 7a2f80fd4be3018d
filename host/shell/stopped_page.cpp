// The stopped page and how it is shown.
#include "shell/stopped_page.h"

#include <string>

#include "shell/asset_scheme.h"

namespace velmora {
namespace {

// Self-contained: the page's own bundle may be what crashes. Light and dark follow the desktop.
constexpr const char* kStoppedPage = R"html(<!doctype html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>Velmora</title>
<style>
  :root { color-scheme: light dark; font-family: system-ui, sans-serif; }
  body { margin: 0; min-height: 100vh; display: grid; place-items: center; background: Canvas; color: CanvasText; }
  main { max-width: 560px; padding: 24px; text-align: center; }
  p { margin: 0 0 20px; font-size: 16px; line-height: 1.5; }
  button { font: inherit; padding: 8px 20px; border-radius: 4px; border: 1px solid #0C66E4;
           background: #0C66E4; color: #fff; cursor: pointer; }
  button:focus-visible { outline: 2px solid #0C66E4; outline-offset: 2px; }
</style>
</head>
<body>
<main>
  <p>L'affichage de Velmora s'est arrêté. Vos données sont enregistrées.</p>
  <button type="button" id="reload" autofocus>Recharger</button>
</main>
<script>
  document.getElementById('reload').addEventListener('click', () => location.replace('@START@'));
</script>
</body>
</html>
)html";

}  // namespace

void showStoppedPage(WebKitWebView* view) {
  std::string page = kStoppedPage;
  const std::string marker = "@START@";
  page.replace(page.find(marker), marker.size(), kAppStartUri);
  // Shown in place of the page, at its address: "Recharger" then goes back to the real one.
  webkit_web_view_load_alternate_html(view, page.c_str(), kAppStartUri, nullptr);
}

}  // namespace velmora
