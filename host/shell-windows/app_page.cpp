// The page logic above the web view seam.
#include "shell-windows/app_page.h"

#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "commands/bridge_message.h"
#include "shell-common/bridge_script.h"
#include "shell-common/content_types.h"
#include "shell-common/embedded_assets.h"
#include "shell-common/origin_rule.h"
#include "shell-common/stopped_page_text.h"

namespace velmora::windows {
namespace {

constexpr auto kCrashLoopWindow = std::chrono::seconds(10);

// ExecuteScript does not wait for a promise: the page answers by this message once the promise it offers
// (ui/core/saving/saves-before-quit.ts) settles. A page without it has nothing to wait for.
constexpr const char* kSavesDoneAnswer = "velmora-saves-done";

std::string askSavesScript() {
  return std::string("(typeof velmoraSavesDone === 'function' ? velmoraSavesDone() : Promise.resolve())") +
         ".finally(() => chrome.webview.postMessage('" + kSavesDoneAnswer + "'));";
}

std::string newToken() {
  std::array<unsigned char, 16> bytes{};
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), bytes.size(), BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    throw std::runtime_error("aucune source d'aléa pour le jeton du pont");
  }
  std::string token;
  for (unsigned char byte : bytes) {
    std::array<char, 3> hex{};
    std::snprintf(hex.data(), hex.size(), "%02x", byte);
    token += hex.data();
  }
  return token;
}

// The path of an address of the app's origin, without its query or fragment.
std::string_view pathOf(std::string_view uri) {
  std::string_view path = uri.substr(std::string_view(kAppOrigin).size());
  path = path.substr(0, path.find_first_of("?#"));
  return path.empty() ? "/" : path;
}

ResourceResponse response(int status, std::string reason, std::string contentType, std::string body) {
  return {status, std::move(reason), std::move(contentType), std::move(body)};
}

// The reason phrase WebView2 wants beside each status the document's address answers.
std::string reasonOf(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 403: return "Forbidden";
    default: return "Internal Server Error";
  }
}

// A call as the bridge script posts it, "<id>:<envelope>"; the id is a positive whole number.
bool splitCall(std::string_view message, unsigned long long& id, std::string_view& envelope) {
  const size_t colon = message.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 15) return false;
  const auto [end, error] = std::from_chars(message.data(), message.data() + colon, id);
  if (error != std::errc() || end != message.data() + colon || id == 0) return false;
  envelope = message.substr(colon + 1);
  return true;
}

}  // namespace

AppPage::AppPage(CommandHost& host, WindowThreadPost toWindowThread)
    : host_(host),
      toWindowThread_(std::move(toWindowThread)),
      token_(newToken()),
      self_(std::make_shared<AppPage*>(this)) {
  host_.document().startReadAhead();
}

AppPage::~AppPage() { *self_ = nullptr; }

WebViewEvents AppPage::events() {
  return {
      [this](const ResourceRequest& request) { return serve(request); },
      [](const std::string& uri) { return isWithinOrigin(kAppOrigin, uri); },
      [this](const std::string& source, const std::string& message) { receive(source, message); },
      [this] { recoverFromCrash(); },
  };
}

void AppPage::show(WebView& view) {
  view_ = &view;
  view.addScriptOnDocumentCreated(bridgeScript(token_, kDocumentUri));
  view.navigate(kAppStartUri);
}

void AppPage::tellPage(const char* name) {
  if (!view_) return;
  view_->executeScript(std::string("window.dispatchEvent(new Event('") + name + "'));");
}

void AppPage::whenSaved(std::function<void()> saved) {
  if (!view_) return saved();
  saved_ = std::move(saved);
  view_->executeScript(askSavesScript());
}

void AppPage::answerSaved() {
  if (!saved_) return;
  std::exchange(saved_, nullptr)();
}

ResourceResponse AppPage::serve(const ResourceRequest& request) {
  if (!isWithinOrigin(kAppOrigin, request.uri) || (request.method != "GET" && request.method != "HEAD")) {
    return response(404, "Not Found", "text/plain; charset=utf-8", "Not Found");
  }
  const std::string_view path = pathOf(request.uri);
  if (path == pathOf(kDocumentUri)) return serveDocument(request);
  if (path == pathOf(kStoppedPageUri)) {
    return response(200, "OK", "text/html; charset=utf-8", stoppedPageHtml(kAppStartUri));
  }
  const EmbeddedAsset* asset = findAsset(embeddedAssets(), path);
  if (!asset) return response(404, "Not Found", "text/plain; charset=utf-8", "Not Found");
  return response(200, "OK", contentTypeFor(asset->path), std::string(asset->bytes));
}

// At 100,000 tasks the body spares both sides some 50 MB of escaping and parsing (the size
// ui/bench/program-bench.ts prints). Only the bridge script knows the token.
ResourceResponse AppPage::serveDocument(const ResourceRequest& request) {
  const std::optional<std::string> token = request.header ? request.header("Velmora-Token") : std::nullopt;
  DocumentResponse document = answerDocumentRequest(host_, token_, token);
  return response(document.status, reasonOf(document.status), document.contentType, std::move(document.body));
}

// Only the app's own pages may call; the token, checked with the rest of the envelope, proves the call comes
// from the bridge script. Commands run one at a time on the worker, in the order they came.
void AppPage::receive(const std::string& source, const std::string& message) {
  unsigned long long id = 0;
  std::string_view envelope;
  if (!isWithinOrigin(kAppOrigin, source)) return;
  if (message == kSavesDoneAnswer) return answerSaved();
  if (!splitCall(message, id, envelope)) return;
  calls_.post([this, self = std::weak_ptr<AppPage*>(self_), id, call = std::string(envelope)] {
    std::string reply = "{\"id\":" + std::to_string(id) +
                        ",\"answer\":" + velmora::answer(host_, token_, std::string_view(call)).json() + "}";
    toWindowThread_([self, reply = std::move(reply)] {
      const auto page = self.lock();
      if (page && *page && (*page)->view_) (*page)->view_->postMessageAsJson(reply);
    });
  });
}

// A crashed page would leave the window blank for good; every change is already saved, so a fresh page loses
// nothing. A page that crashes again right after such a reload is not looped: the stopped page offers to retry.
void AppPage::recoverFromCrash() {
  if (!view_) return;
  if (saved_) return answerSaved();  // quitting: a page that is gone has nothing more to save
  const auto now = std::chrono::steady_clock::now();
  if (reloadedAfterCrash_ && now - lastCrashReload_ < kCrashLoopWindow) {
    view_->navigate(kStoppedPageUri);
    reloadedAfterCrash_ = false;
    return;
  }
  reloadedAfterCrash_ = true;
  lastCrashReload_ = now;
  view_->navigate(kAppStartUri);
}

}  // namespace velmora::windows
