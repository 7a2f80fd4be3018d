// The page in the web view: where it comes from, where it may go, and its calls to the host.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "commands/command_host.h"
#include "commands/serial_worker.h"
#include "shell-windows/web_view.h"

namespace velmora::windows {

// The page is served from memory at this private origin; the stopped page has an address of its own there.
inline constexpr const char* kAppOrigin = "https://velmora.local";
inline constexpr const char* kAppStartUri = "https://velmora.local/index.html";
inline constexpr const char* kStoppedPageUri = "https://velmora.local/stopped.html";
// Where the page reads the stored document, with its token in the "Velmora-Token" header.
inline constexpr const char* kDocumentUri = "https://velmora.local/document";

// Runs a job later on the window's thread.
using WindowThreadPost = std::function<void(std::function<void()>)>;

// The page logic above the web view seam: serves the embedded bundle at the app's origin, refuses navigation
// anywhere else, answers the bridge's calls (sender's origin and token checked) one at a time on a worker, and
// reloads a crashed page, or shows the stopped page when it crashes again right after.
class AppPage {
 public:
  AppPage(CommandHost& host, WindowThreadPost toWindowThread);
  AppPage(const AppPage&) = delete;
  AppPage& operator=(const AppPage&) = delete;
  ~AppPage();

  // What the view is to report; valid while the page lives.
  WebViewEvents events();
  // Installs the bridge in `view` (kept, not owned) and loads the start page.
  void show(WebView& view);
  // Dispatches a DOM event named `name` on the page's window, if it shows the app.
  void tellPage(const char* name);
  // Asks the page to say when every change it made so far is saved; `saved` runs once, on that answer, or at
  // once when there is no page to ask or the page's process ends. An answer nobody asked for is not heard.
  void whenSaved(std::function<void()> saved);

 private:
  ResourceResponse serve(const ResourceRequest& request);
  ResourceResponse serveDocument(const ResourceRequest& request);
  void receive(const std::string& source, const std::string& message);
  void recoverFromCrash();
  void answerSaved();

  CommandHost& host_;
  WindowThreadPost toWindowThread_;
  std::string token_;
  WebView* view_ = nullptr;
  std::chrono::steady_clock::time_point lastCrashReload_{};
  bool reloadedAfterCrash_ = false;
  std::function<void()> saved_;  // while the page is asked for its saves
  // Answers that reach the window's thread after the page is gone are dropped.
  std::shared_ptr<AppPage*> self_;
  SerialWorker calls_;  // last: destroyed first, running the calls already handed over
};

}  // namespace velmora::windows
