// The page's side of the bridge over chrome.webview.
#include <string>

#include "shell-windows/app_page.h"

namespace velmora::windows {
namespace {

// Keeps its own references to the channel and to JSON, so that later page code cannot reroute calls. Each call
// is posted as "<id>:<envelope>" and its answer comes back as {id, answer}: the host reads the id without
// parsing the envelope twice, and writes the commands' answer into its reply as it is. `loadDocument` reads the
// stored document as the body of a request to the app's own origin, the token in a header.
constexpr const char* kBridgeScript = R"js((() => {
  'use strict';
  const webview = window.chrome.webview;
  const token = '@TOKEN@';
  const { stringify } = JSON;
  const post = webview.postMessage.bind(webview);
  const request = window.fetch.bind(window);
  const bodyText = Function.prototype.call.bind(Response.prototype.text);
  const pending = new Map();
  let nextId = 1;
  webview.addEventListener('message', (event) => {
    const reply = event.data;
    const call = reply !== null && typeof reply === 'object' ? pending.get(reply.id) : undefined;
    if (!call) return;
    pending.delete(reply.id);
    if (reply.answer.ok) call.resolve(reply.answer.value);
    else call.reject(reply.answer.error);
  });
  const invoke = (command, args) =>
    new Promise((resolve, reject) => {
      const id = nextId++;
      pending.set(id, { resolve, reject });
      post(id + ':' + stringify({ token, command, args: args ?? {} }));
    });
  const loadDocument = () =>
    request('@DOCUMENT@', { headers: { 'Velmora-Token': token }, cache: 'no-store' }).then((response) => {
      if (response.status === 204) return null;
      return bodyText(response).then((text) => {
        if (response.ok) return text;
        throw text;
      });
    });
  Object.defineProperty(window, 'velmoraHost', { value: Object.freeze({ invoke, loadDocument }) });
})();)js";

}  // namespace

std::string bridgeScript(const std::string& token) {
  std::string script = kBridgeScript;
  const std::string tokenMarker = "@TOKEN@";
  script.replace(script.find(tokenMarker), tokenMarker.size(), token);
  const std::string documentMarker = "@DOCUMENT@";
  script.replace(script.find(documentMarker), documentMarker.size(), kDocumentUri);
  return script;
}

}  // namespace velmora::windows
