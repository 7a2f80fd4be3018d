// The page-to-host bridge in the web view: its script and its message handler.
#include "shell/bridge.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "commands/bridge_message.h"
#include "commands/document/save_timing.h"
#include "shell-common/bridge_script.h"
#include "shell/asset_scheme.h"

namespace velmora {
namespace {

constexpr const char* kHandlerName = "velmora";

// A saved file's stamp can stand for its content only once it is older than the clock's tick (stamp_trust.h):
// by then one more look at the file, off the save's path, spares the next save from reading the file whole.
constexpr auto kStampAged = std::chrono::milliseconds(150);

std::string newToken() {
  GCharPtr uuid(g_uuid_string_random());
  return uuid.get();
}

}  // namespace

Bridge::Bridge(WebKitUserContentManager* contentManager, CommandHost& host)
    : contentManager_(GObjectPtr<WebKitUserContentManager>::share(contentManager)), host_(host), token_(newToken()) {
  host_.document().startReadAhead();
  const std::string source = bridgeScript(token_, std::string(kAppOrigin) + kDocumentPath);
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

namespace {

// A part of the page's document as the main thread takes it: a text value, or the place of a piece of the base.
using PagePart = std::variant<GObjectPtr<JSCValue>, double>;

// A document handed to the worker, and the reply sent on the main thread once it is written. Made and released
// on the main thread (JavaScript values and replies are not to be released elsewhere); the worker only reads the
// document out and fills in the answer.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  GObjectPtr<JSCContext> context;
  std::string call;
  std::vector<PagePart> parts;  // the document's text, piece by piece
  std::optional<double> base;
  double length;
  bool keep;
  std::string answer;

  // Reading the text out of the page's values converts it to UTF-8, which takes time in proportion to its size:
  // done on the worker, as the engine allows from any thread (under its own lock), so that the window never waits.
  std::optional<SentDocument> document() const {
    SentDocument sent{base, {}, length, keep};
    sent.parts.reserve(parts.size());
    for (const auto& part : parts) {
      if (const double* place = std::get_if<double>(&part)) {
        sent.parts.emplace_back(*place);
        continue;
      }
      std::unique_ptr<GBytes, GFreeWith<g_bytes_unref>> bytes(
          jsc_value_to_string_as_bytes(std::get<GObjectPtr<JSCValue>>(part).get()));
      if (!bytes) return std::nullopt;
      gsize size = 0;
      const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
      sent.parts.emplace_back(std::string(data ? data : "", size));
    }
    return sent;
  }

  static gboolean deliver(gpointer data) {
    auto* pending = static_cast<PendingReply*>(data);
    send(pending->reply, pending->context.get(), pending->answer);
    return G_SOURCE_REMOVE;
  }
  static void release(gpointer data) {
    auto* pending = static_cast<PendingReply*>(data);
    webkit_script_message_reply_unref(pending->reply);
    delete pending;
  }
  static void send(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& answer) {
    auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context, answer.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
  }
};

GObjectPtr<JSCValue> member(JSCValue* object, const char* name) {
  return GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property(object, name));
}

// The `count` parts of a document: an array of strings and, when it is sent against a base, numbers. Wrapping
// each value is cheap and must be done here on the main thread; only reading them out goes to the worker.
std::optional<std::vector<PagePart>> partsOf(JSCValue* array, int count) {
  std::vector<PagePart> parts;
  parts.reserve(std::max(count, 0));
  for (int i = 0; i < count; ++i) {
    auto value = GObjectPtr<JSCValue>::adopt(jsc_value_object_get_property_at_index(array, i));
    if (jsc_value_is_number(value.get())) {
      parts.emplace_back(jsc_value_to_double(value.get()));
    } else if (jsc_value_is_string(value.get())) {
      parts.emplace_back(std::move(value));
    } else {
      return std::nullopt;
    }
  }
  return parts;
}

// Whether a member is true; false when it is left out, nothing when it is there but not a boolean.
std::optional<bool> flagMember(JSCValue* object, const char* name) {
  GObjectPtr<JSCValue> value = member(object, name);
  if (jsc_value_is_undefined(value.get())) return false;
  if (!jsc_value_is_boolean(value.get())) return std::nullopt;
  return jsc_value_to_boolean(value.get());
}

// A number member, or nothing when it is left out; false when it is there but not a number.
bool numberMember(JSCValue* object, const char* name, std::optional<double>& number) {
  GObjectPtr<JSCValue> value = member(object, name);
  if (jsc_value_is_undefined(value.get()) || jsc_value_is_null(value.get())) return true;
  if (!jsc_value_is_number(value.get())) return false;
  number = jsc_value_to_double(value.get());
  return true;
}

}  // namespace

gboolean Bridge::onCall(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  if (jsc_value_is_object(message)) {
    bridge->answerDocument(message, reply);
    return TRUE;
  }
  webkit_script_message_reply_return_value(reply, bridge->answerCall(message).get());
  return TRUE;
}

bool Bridge::showsAppOrigin() const {
  const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
  return uri && isAppUri(uri);
}

// A text value (the stored document of `load_data`, a backup) goes back as a string member of the reply rather
// than escaped into its JSON: for the document at 100,000 tasks that spares the window and the page some 50 MB of
// escaping and parsing (the size ui/bench/program-bench.ts prints).
GObjectPtr<JSCValue> Bridge::answerCall(JSCValue* message) {
  JSCContext* context = jsc_value_get_context(message);
  auto text = [context](const std::string& reply) {
    return GObjectPtr<JSCValue>::adopt(jsc_value_new_string(context, reply.c_str()));
  };
  if (!showsAppOrigin()) return text(refusal("Appel refusé").json());
  if (!jsc_value_is_string(message)) return text(refusal("Appel invalide").json());
  GCharPtr call(jsc_value_to_string(message));
  const BridgeAnswer answered = answer(host_, token_, std::string_view(call.get()));
  const CommandOutcome& outcome = answered.outcome;
  if (!outcome.ok || !outcome.value.is_string()) return text(answered.json());
  const auto& value = outcome.value.get_ref<const std::string&>();
  std::unique_ptr<GBytes, GFreeWith<g_bytes_unref>> bytes(g_bytes_new_static(value.data(), value.size()));
  auto reply = GObjectPtr<JSCValue>::adopt(jsc_value_new_object(context, nullptr, nullptr));
  auto ok = GObjectPtr<JSCValue>::adopt(jsc_value_new_boolean(context, TRUE));
  auto string = GObjectPtr<JSCValue>::adopt(jsc_value_new_string_from_bytes(context, bytes.get()));
  jsc_value_object_set_property(reply.get(), "ok", ok.get());
  jsc_value_object_set_property(reply.get(), "value", string.get());
  return reply;
}

// The call is checked first, before a single part is touched: a message without the token costs nothing, however
// large. The document's new pieces are then read out of the message once, as UTF-8 bytes of exact length, the
// document rebuilt and written, all on the worker; the main thread only wraps the parts and later sends the answer.
void Bridge::answerDocument(JSCValue* message, WebKitScriptMessageReply* reply) {
  JSCContext* context = jsc_value_get_context(message);
  auto refuse = [&](std::string error) { PendingReply::send(reply, context, refusal(std::move(error)).json()); };
  if (!showsAppOrigin()) return refuse("Appel refusé");
  GObjectPtr<JSCValue> callValue = member(message, "call");
  GObjectPtr<JSCValue> document = member(message, "document");
  if (!jsc_value_is_string(callValue.get()) || !jsc_value_is_array(document.get())) return refuse("Appel invalide");
  GCharPtr call(jsc_value_to_string(callValue.get()));
  const double count = jsc_value_to_double(member(document.get(), "length").get());
  if (auto admitted = admitDocument(token_, call.get(), static_cast<std::size_t>(count)); !admitted) {
    return refuse(admitted.error());
  }
  auto parts = partsOf(document.get(), static_cast<int>(count));
  std::optional<double> base;
  std::optional<double> length;
  const bool numbersRead = numberMember(message, "base", base) && numberMember(message, "length", length);
  const std::optional<bool> keep = flagMember(message, "keep");
  if (!parts || !numbersRead || !length || !keep) return refuse("Appel invalide");
  auto* pending = new PendingReply{webkit_script_message_reply_ref(reply),
                                   GObjectPtr<JSCContext>::share(context),
                                   call.get(),
                                   std::move(*parts),
                                   base,
                                   *length,
                                   *keep,
                                   {}};
  saves_.post([&host = host_, &token = token_, &saves = saves_, pending] {
    saveTiming::start();
    std::optional<SentDocument> sent = pending->document();
    saveTiming::step("convert");
    const BridgeAnswer answered = sent
                                      ? answer(host, token, DocumentMessage{std::move(pending->call), std::move(*sent)})
                                      : refusal("Appel invalide");
    pending->answer = answered.json();
    saveTiming::finish();
    if (answered.outcome.ok && !pending->keep) {
      saves.whenIdleAfter(kStampAged, [&host] { (void)host.document().changedOnDisk(); });
    }
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, &PendingReply::deliver, pending, &PendingReply::release);
  });
}

// The same checks as a call: the request comes from the view while it shows the app's origin, and carries the
// token.
void Bridge::serveDocument(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* token = headers ? soup_message_headers_get_one(headers, "Velmora-Token") : nullptr;
  const bool fromPage = webkit_uri_scheme_request_get_web_view(request) == view_ && showsAppOrigin();
  DocumentResponse response =
      answerDocumentRequest(host_, token_, fromPage && token ? std::optional<std::string_view>(token) : std::nullopt);
  respondWith(request, response.status, std::move(response.body), response.contentType);
}

}  // namespace velmora
