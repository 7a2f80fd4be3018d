// The web view on the embedded page.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

#include "commands/command_host.h"
#include "shell/bridge.h"
#include "shell/gobject_ptr.h"

namespace velmora {

// The web view on the embedded page, with its own web context, the bridge to `host` and the navigation
// guard. With `automation`, a WebDriver session may take control of this view (tests of the real program).
class AppWebView {
 public:
  AppWebView(CommandHost& host, bool automation);
  AppWebView(const AppWebView&) = delete;
  AppWebView& operator=(const AppWebView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }

  // Starts loading the page; done once for the life of the process.
  void load();

  // Fires the DOM event `name` on the page's window, when the view shows the app's own page.
  void tellPage(const char* name);

  // Calls `done` once the app's page has saved every change made so far (at once without that page).
  void whenSaved(std::function<void()> done);

 private:
  static void onWebProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  static void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self);
  static WebKitWebView* onCreateAutomationView(WebKitAutomationSession*, gpointer self);

  GObjectPtr<WebKitWebContext> context_;
  GObjectPtr<WebKitUserContentManager> contentManager_;
  std::unique_ptr<Bridge> bridge_;
  GObjectPtr<WebKitWebView> view_;
  gint64 lastCrashReload_ = 0;  // monotonic time of the last reload after a crash
};

}  // namespace velmora
