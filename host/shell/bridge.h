// The page-to-host bridge of the web view.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "commands/command_host.h"
#include "commands/serial_worker.h"
#include "shell/gobject_ptr.h"

namespace velmora {

// The page-to-host bridge over WebKitGTK: puts the page script (ui/injected/host-bridge.js, which defines
// `velmoraHost`) in the main frame before the page's own scripts run, turns the messages it posts into the bridge's
// messages and their answers back into values of the page (commands/bridge_message.h answers them), and serves
// the stored document to its `loadDocument()`. Calls carry a per-process token that only that script knows.
class Bridge {
 public:
  Bridge(WebKitUserContentManager* contentManager, CommandHost& host);
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;
  ~Bridge();

  // Calls are answered only while `view` shows the app's own origin.
  void serve(WebKitWebView* view);

  // Answers the page's `loadDocument()`: the stored text as the response's body, read ahead at start.
  void serveDocument(WebKitURISchemeRequest* request);

 private:
  static gboolean onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer self);
  bool showsAppOrigin() const;
  GObjectPtr<JSCValue> answerCall(JSCValue* message);
  void answerDocument(JSCValue* message, WebKitScriptMessageReply* reply);

  GObjectPtr<WebKitUserContentManager> contentManager_;
  CommandHost& host_;
  std::string token_;
  WebKitWebView* view_ = nullptr;  // owned by the window
  SignalConnection callConnection_;
  // Writes the document off the main thread, saves in the order they came; destroyed first, so that a save
  // already handed over still reaches the disk before the rest of the bridge goes.
  SerialWorker saves_;
};

}  // namespace velmora
