// The bridge's message envelope: one page call as JSON text in, its answer as JSON text out.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "commands/command_host.h"
#include "commands/received_document.h"
#include "platform/result.h"

namespace velmora {

// A call read from its JSON text {token, command, args}, once its token is found right.
struct BridgeCall {
  std::string command;
  nlohmann::json args;
};

// Reads a call, or gives the refusal text ("Appel invalide", "Appel refusé").
Result<BridgeCall, std::string> readBridgeCall(std::string_view expectedToken, std::string_view message);

// The JSON text {"ok": true, "value": …} or {"ok": false, "error": "…"} of a command's outcome.
std::string bridgeReply(const CommandOutcome& outcome);

// Runs one bridge message (the JSON text {token, command, args}): its command's outcome, or the refusal of a
// message that cannot run ("Appel invalide", "Appel refusé", a command that threw) as a failure.
CommandOutcome runBridgeMessage(CommandHost& host, std::string_view expectedToken, std::string_view message);

// Answers one bridge message (the JSON text {token, command, args}) with the JSON text
// {"ok": true, "value": …} or {"ok": false, "error": "…"}. Plain C++, so the tests and the fuzzer
// reach it without the toolkit; the shell only adds the checks of where the call came from.
std::string answerBridgeMessage(CommandHost& host, std::string_view expectedToken, std::string_view message);

// The most parts one document message may carry: some twenty times the pieces of the largest document measured
// (100,000 tasks, two pieces each). A message with more is refused before any of them is read.
inline constexpr std::size_t kMaxDocumentParts = std::size_t{1} << 22;
// The call beside the document is a few dozen bytes of JSON.
inline constexpr std::size_t kMaxDocumentCall = std::size_t{1} << 16;

// Checks a document message ({call, document, base, length, keep}) before its parts are read, as reading
// millions of them takes seconds: its call must be a `save_data` carrying the token, and neither the call nor
// the parts too large. Nothing, or the refusal text ("Appel refusé", "Appel invalide").
Status<std::string> checkDocumentMessage(std::string_view expectedToken, std::string_view call, std::size_t partCount);

// Rebuilds a document the page sent against the one `received` keeps, and stores it as `save_data` does.
// Answers as bridgeReply, with the stored document's id as "document" beside the value: the next save may
// send only what changed since it. A document sent against a base it cannot be rebuilt from exactly is
// answered {"ok": false, "error": "Appel invalide", "resend": true}: the page then sends it whole. A document
// sent to be kept only is not written: its answer names it, with a null value.
std::string answerDocumentSave(CommandHost& host, ReceivedDocument& received, SentDocument sent);

// The answer {"ok": false, "error": …} for a call refused before it reaches a command.
std::string bridgeFailure(std::string_view error);

}  // namespace velmora
