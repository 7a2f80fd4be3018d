// The page-to-host bridge in the web view: its script and its message handler.
#include "shell/bridge.h"

#include "commands/bridge_message.h"
#include "shell/asset_scheme.h"

namespace velmora {
namespace {

constexpr const char* kHandlerName = "velmora";

// Keeps its own references to the channel and to JSON, so that later page code cannot reroute calls.
constexpr const char* kBridgeScript = R"js((() => {
  'use strict';
  const channel = window.webkit.messageHandlers.velmora;
  const token = '@TOKEN@';
  const { parse, stringify } = JSON;
  const invoke = (command, args) =>
    new Promise((resolve) => resolve(channel.postMessage(stringify({ token, command, args: args ?? {} }))))
      .then((reply) => {
        const outcome = parse(reply);
        if (outcome.ok) return outcome.value;
        throw outcome.error;
      });
  Object.defineProperty(window, 'velmoraHost', { value: Object.freeze({ invoke }) });
})();)js";

std::string bridgeScript(const std::string& token) {
  std::string script = kBridgeScript;
  script.replace(script.find("@TOKEN@"), 7, token);
  return script;
}

std::string newToken() {
  GCharPtr uuid(g_uuid_string_random());
  return uuid.get();
}

}  // namespace

Bridge::Bridge(WebKitUserContentManager* contentManager, CommandHost& host)
    : contentManager_(GObjectPtr<WebKitUserContentManager>::share(contentManager)), host_(host), token_(newToken()) {
  const std::string source = bridgeScript(token_);
  WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(contentManager, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(contentManager, kHandlerName, nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + kHandlerName;
  callConnection_ = SignalConnection(
      contentManager, g_signal_connect(contentManager, signal.c_str(), G_CALLBACK(&Bridge::onCall), this));
}

Bridge::~Bridge() {
  webkit_user_content_manager_unregister_script_message_handler(contentManager_.get(), kHandlerName);
}

void Bridge::serve(WebKitWebView* view) { view_ = view; }

gboolean Bridge::onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer self) {
  const std::string answer = static_cast<Bridge*>(self)->answer(message);
  auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(jsc_value_get_context(message), answer.c_str()));
  webkit_script_message_reply_return_value(reply, value.get());
  return TRUE;
}

std::string Bridge::answer(JSCValue* message) {
  const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  if (!uri || !isAppUri(uri)) return bridgeFailure("Appel refusé");
  if (!jsc_value_is_string(message)) return bridgeFailure("Appel invalide");
  GCharPtr text(jsc_value_to_string(message));
  return answerBridgeMessage(host_, token_, text.get());
}

}  // namespace velmora
