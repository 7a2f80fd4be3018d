// The page shown when the UI crashed again right after a reload, as text.
#include "shell-common/stopped_page_text.h"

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

std::string stoppedPageHtml(std::string_view startUri) {
  std::string page = kStoppedPage;
  const std::string_view marker = "@START@";
  page.replace(page.find(marker), marker.size(), startUri);
  return page;
}

}  // namespace velmora
