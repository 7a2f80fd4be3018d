// The bridge's messages: parse one, run its command or store its document, write the answer.
#include "commands/bridge_message.h"

#include <exception>
#include <utility>

namespace velmora {
namespace {

// Turns one page message into one answer: `answer` sends a call's text through `readCall` to the
// host's `dispatch`, and a document through `admitDocument` to `saveSent`. The token is compared
// before a command runs or a document is stored. Standard exceptions thrown on the way become
// refusals. `answerDocumentRequest` goes the other way and hands the stored text out as a response
// body.
constexpr const char* kInvalid = "Appel invalide";
constexpr const char* kRefused = "Appel refusé";

// A call read from its JSON text {token, command, args}, once its token is found right.
struct Call {
  std::string command;
  nlohmann::json args;
};

Result<Call, std::string> readCall(std::string_view token, std::string_view text) {
  // With exceptions off, malformed text parses to a discarded value, which is not an object and so
  // is refused below.
  const nlohmann::json call = nlohmann::json::parse(text, nullptr, false);
  if (!call.is_object() || !call.contains("command") || !call["command"].is_string()) {
    return fail(std::string(kInvalid));
  }
  // The form is checked first, so a call without a command is "Appel invalide" whatever its token.
  // A token that is not a string compares unequal.
  if (!call.contains("token") || call["token"] != token) return fail(std::string(kRefused));
  // Missing or unusable args become an empty object, and the command itself then reports the
  // member it lacks.
  nlohmann::json args = call.contains("args") && call["args"].is_object() ? call["args"] : nlohmann::json::object();
  return Call{call["command"].get<std::string>(), std::move(args)};
}

BridgeAnswer answerCall(CommandHost& host, std::string_view token, std::string_view text) {
  auto call = readCall(token, text);
  if (!call) return refusal(call.error());
  return {host.dispatch(call->command, call->args), std::nullopt, false};
}

BridgeAnswer answerDocument(CommandHost& host, std::string_view token, DocumentMessage message) {
  if (auto admitted = admitDocument(token, message.call, message.document.parts.size()); !admitted) {
    return refusal(admitted.error());
  }
  // Read before the document is moved into `saveSent`.
  const bool againstBase = message.document.base.has_value();
  auto saved = host.document().saveSent(std::move(message.document));
  if (saved) {
    const nlohmann::json value = saved->notice ? noticeValue(*saved->notice) : nlohmann::json(nullptr);
    return {CommandOutcome::success(value), saved->id, false};
  }
  // Only a failed rebuild can lead to a resend; a failed save carries its own text. A document
  // sent without a base was already whole, so the page is not asked for it again.
  if (!saved.error().rebuild) return refusal(saved.error().saveError);
  BridgeAnswer refused = refusal(kInvalid);
  refused.resend = againstBase;
  return refused;
}

}  // namespace

BridgeAnswer refusal(std::string error) { return {CommandOutcome::failure(std::move(error)), std::nullopt, false}; }

// An error text is only shown, so a stray byte that is not UTF-8 (a path, say) is replaced rather than lost
// with the whole message. Values, the document among them, are sent strictly as they are.
std::string BridgeAnswer::json() const {
  if (!outcome.ok) {
    nlohmann::json failure{{"ok", false}, {"error", outcome.error}};
    if (resend) failure["resend"] = true;
    return failure.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  nlohmann::json success{{"ok", true}, {"value", outcome.value}};
  if (document) success["document"] = *document;
  return success.dump();
}

BridgeAnswer answer(CommandHost& host, std::string_view token, BridgeMessage message) {
  try {
    if (auto* call = std::get_if<std::string_view>(&message)) return answerCall(host, token, *call);
    return answerDocument(host, token, std::move(std::get<DocumentMessage>(message)));
  } catch (const std::exception& error) {
    return refusal(error.what());
  }
}

DocumentResponse answerDocumentRequest(CommandHost& host, std::string_view token,
                                       std::optional<std::string_view> requestToken) {
  constexpr const char* kText = "text/plain; charset=utf-8";
  if (!requestToken || *requestToken != token) return {403, kRefused, kText};
  // The lambda turns an exception into the same failed result as a returned error, so both answer
  // 500 below.
  StoredDocument::Loaded loaded = [&host]() -> StoredDocument::Loaded {
    try {
      return host.document().loadForPage();
    } catch (const std::exception& error) {
      return fail(std::string(error.what()));
    }
  }();
  if (!loaded) return {500, std::move(loaded.error()), kText};
  // The outer result holds the error, the inner optional the text: empty means nothing is stored
  // yet.
  if (!*loaded) return {204, {}, kText};
  return {200, std::move(**loaded)};
}

Status<std::string> admitDocument(std::string_view token, std::string_view call, std::size_t partCount) {
  // The length is tested before the parse, so an oversized call costs no parsing. Both limits are
  // inclusive: 65,536 bytes and 4,194,304 parts still pass.
  if (call.size() > kMaxDocumentCall) return fail(std::string(kInvalid));
  auto read = readCall(token, call);
  if (!read) return fail(read.error());
  if (read->command != "save_data" || partCount > kMaxDocumentParts) return fail(std::string(kInvalid));
  return done;
}

}  // namespace velmora
