// The bridge's messages: one page message in, its answer out, the same for every shell, the tests and the fuzzer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "commands/command_host.h"
#include "commands/document/received_document.h"
#include "platform/result.h"

namespace velmora {

// A document the page sends beside its `save_data` call, as {call, document, base, length, keep}: the document
// travels as the message's own strings, never escaped into the call's JSON.
struct DocumentMessage {
  std::string call;  // the JSON text {token, command, args}
  SentDocument document;
};

// One message of the page, as the shell took it out of the web view's values: a command's call as the JSON text
// {token, command, args} (viewed, not copied: a `save_data` call may carry the whole document), or a document.
using BridgeMessage = std::variant<std::string_view, DocumentMessage>;

// What the page is answered, before the shell puts it into the web view's values.
struct BridgeAnswer {
  CommandOutcome outcome;
  // A stored document's id: the page may send its next document against it, with only what changed.
  std::optional<std::uint64_t> document;
  // A document sent against a base it cannot be rebuilt from exactly: the page then sends it whole.
  bool resend = false;

  // The JSON text {"ok": true, "value": …, "document": id} or {"ok": false, "error": "…", "resend": true}, the
  // last members only when they are set.
  std::string json() const;
};

// Answers one message: a call's token checked, its command run; a document rebuilt against the one the page sent
// before and stored as `save_data` stores it, or only kept as the base of the next when it says so (its value is
// then null). A message that cannot run is refused with "Appel invalide" or "Appel refusé".
BridgeAnswer answer(CommandHost& host, std::string_view token, BridgeMessage message);

// The answer to a message refused before it reached `answer` (sent from elsewhere, or not a message at all).
BridgeAnswer refusal(std::string error);

// The answer to the page's `loadDocument()`, a request for the stored document at the app's own origin: the text
// reaches the page as the body, decoded there once, rather than as a string inside a message.
struct DocumentResponse {
  int status = 200;  // 200 with the text, 204 before the first save, 403 refused, 500 with the error to show
  std::string body;
  const char* contentType = "application/json; charset=utf-8";
};

// Answers the request for the stored document that carried `requestToken` (in its "Velmora-Token" header; none
// when it came from elsewhere than the app's page) with the document as the page's load gets it.
DocumentResponse answerDocumentRequest(CommandHost& host, std::string_view token,
                                       std::optional<std::string_view> requestToken);

// The most parts one document may carry: some twenty times the pieces of the largest document the benchmarks
// measure (100,000 tasks in ui/bench/program-bench.ts, two pieces a task). A message with more is refused before
// any of them is read.
inline constexpr std::size_t kMaxDocumentParts = std::size_t{1} << 22;
// The call beside the document is a few dozen bytes of JSON.
inline constexpr std::size_t kMaxDocumentCall = std::size_t{1} << 16;

// Checks a document's call before its parts are read, as reading millions of them takes seconds: a `save_data`
// carrying the token, and neither the call nor the parts too many. `answer` checks it again; a shell asks first
// so that a message it refuses costs it nothing. Nothing, or the refusal text ("Appel refusé", "Appel invalide").
Status<std::string> admitDocument(std::string_view token, std::string_view call, std::size_t partCount);

}  // namespace velmora
