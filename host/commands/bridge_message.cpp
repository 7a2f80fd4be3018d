// The bridge's message envelope: parse one call, run its command, write the answer.
#include "commands/bridge_message.h"

#include <exception>
#include <utility>

namespace velmora {

// An error text is only shown, so a stray byte that is not UTF-8 (a path, say) is replaced rather than lost
// with the whole message. Values, the document among them, are sent strictly as they are.
std::string bridgeFailure(std::string_view error) {
  return nlohmann::json{{"ok", false}, {"error", error}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<BridgeCall, std::string> readBridgeCall(std::string_view expectedToken, std::string_view message) {
  const nlohmann::json call = nlohmann::json::parse(message, nullptr, false);
  if (!call.is_object() || !call.contains("command") || !call["command"].is_string()) {
    return fail(std::string("Appel invalide"));
  }
  if (!call.contains("token") || call["token"] != expectedToken) return fail(std::string("Appel refusé"));
  nlohmann::json args = call.contains("args") && call["args"].is_object() ? call["args"] : nlohmann::json::object();
  return BridgeCall{call["command"].get<std::string>(), std::move(args)};
}

std::string bridgeReply(const CommandOutcome& outcome) {
  if (!outcome.ok) return bridgeFailure(outcome.error);
  return nlohmann::json{{"ok", true}, {"value", outcome.value}}.dump();
}

CommandOutcome runBridgeMessage(CommandHost& host, std::string_view expectedToken, std::string_view message) {
  auto call = readBridgeCall(expectedToken, message);
  if (!call) return CommandOutcome::failure(call.error());
  try {
    return host.dispatch(call->command, call->args);
  } catch (const std::exception& error) {
    return CommandOutcome::failure(error.what());
  }
}

std::string answerBridgeMessage(CommandHost& host, std::string_view expectedToken, std::string_view message) {
  return bridgeReply(runBridgeMessage(host, expectedToken, message));
}

Status<std::string> checkDocumentMessage(std::string_view expectedToken, std::string_view call, std::size_t partCount) {
  if (call.size() > kMaxDocumentCall) return fail(std::string("Appel invalide"));
  auto checked = readBridgeCall(expectedToken, call);
  if (!checked) return fail(checked.error());
  if (checked->command != "save_data" || partCount > kMaxDocumentParts) return fail(std::string("Appel invalide"));
  return done;
}

std::string answerDocumentSave(CommandHost& host, ReceivedDocument& received, SentDocument sent) {
  const bool againstBase = sent.base.has_value();
  auto refused = [againstBase] {
    if (!againstBase) return bridgeFailure("Appel invalide");
    return nlohmann::json{{"ok", false}, {"error", "Appel invalide"}, {"resend", true}}.dump();
  };
  if (sent.keepOnly) {
    auto kept = received.keep(std::move(sent));
    if (!kept) return refused();
    return nlohmann::json{{"ok", true}, {"value", nullptr}, {"document", *kept}}.dump();
  }
  auto rebuilt = received.receive(std::move(sent));
  if (!rebuilt) return refused();
  const CommandOutcome outcome = host.saveDocumentText(rebuilt->text);
  if (!outcome.ok) return bridgeFailure(outcome.error);
  return nlohmann::json{{"ok", true}, {"value", outcome.value}, {"document", rebuilt->id}}.dump();
}

}  // namespace velmora
