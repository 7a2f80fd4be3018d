// The seam between the Windows shell and the web view it shows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/result.h"

namespace velmora::windows {

// A request for a file of the app's private origin, and the answer the shell gives it.
struct ResourceRequest {
  std::string uri;
  std::string method;
  // The value of one of the request's headers, by name; nothing when it has none.
  std::function<std::optional<std::string>(const char* name)> header;
};
struct ResourceResponse {
  int status = 404;
  std::string reason = "Not Found";
  std::string contentType = "text/plain; charset=utf-8";
  std::string body;
};

// What the view reports to the shell, on the window's thread.
struct WebViewEvents {
  std::function<ResourceResponse(const ResourceRequest&)> resourceRequested;
  std::function<bool(const std::string& uri)> navigationStarting;  // whether it may go there
  std::function<void(const std::string& source, const std::string& message)> messageReceived;
  std::function<void()> processFailed;  // the page's process ended: the view shows nothing until told
};

// What the shell asks of the view. Every call is made on the window's thread.
class WebView {
 public:
  virtual ~WebView() = default;
  // Runs `script` in every new document before the page's own scripts (the main frame).
  virtual void addScriptOnDocumentCreated(const std::string& script) = 0;
  virtual void navigate(const std::string& uri) = 0;
  // Delivers the JSON text `json` to the page's `chrome.webview` message listeners as a value.
  virtual void postMessageAsJson(const std::string& json) = 0;
  virtual void executeScript(const std::string& script) = 0;
  virtual void setBounds(const RECT& bounds) = 0;
  virtual void setVisible(bool visible) = 0;
};

// Makes a view in `parent`, reporting to `events`; `done` is called once, on the window's thread, with the view
// or the reason there is none (no runtime, say).
using WebViewCreated = std::function<void(Result<std::unique_ptr<WebView>, std::string>)>;
using WebViewFactory = std::function<void(HWND parent, WebViewEvents events, WebViewCreated done)>;

}  // namespace velmora::windows
