// The page's side of the bridge over chrome.webview.
#include <string>

#include "shell-windows/app_page.h"

namespace velmora::windows {
namespace {

// Takes everything it calls later at start, so that later page code can neither read the token nor reroute
// calls. Each call is posted as "<id>:<envelope>" and its answer comes back as {id, answer}: the host reads the
// id without parsing the envelope twice, and writes the commands' answer into its reply as it is. `loadDocument`
// reads the stored document as the body of a request to the app's own origin, the token in a header.
constexpr const char* kBridgeScript = R"js((() => {
  'use strict';
  const webview = window.chrome.webview;
  const token = '@TOKEN@';
  // `uncurry(f)(target, a, b)` calls f on target as `target.f(a, b)` did at start.
  const uncurry = (f) => Function.prototype.call.bind(f);
  const { stringify } = JSON;
  const { defineProperty, freeze, getOwnPropertyDescriptor } = Object;
  const HostPromise = Promise;
  const then = uncurry(Promise.prototype.then);
  const post = webview.postMessage.bind(webview);
  const listen = webview.addEventListener.bind(webview);
  const request = window.fetch.bind(window);
  const statusOf = uncurry(getOwnPropertyDescriptor(Response.prototype, 'status').get);
  const okOf = uncurry(getOwnPropertyDescriptor(Response.prototype, 'ok').get);
  const bodyText = uncurry(Response.prototype.text);
  const pending = new Map();
  const pendingGet = uncurry(Map.prototype.get);
  const pendingSet = uncurry(Map.prototype.set);
  const pendingDelete = uncurry(Map.prototype.delete);
  let nextId = 1;
  listen('message', (event) => {
    const reply = event.data;
    const call = reply !== null && typeof reply === 'object' ? pendingGet(pending, reply.id) : undefined;
    if (!call) return;
    pendingDelete(pending, reply.id);
    if (reply.answer.ok) call.resolve(reply.answer.value);
    else call.reject(reply.answer.error);
  });
  // The objects that carry the token have no prototype: nothing looked up on them reaches page code.
  const invoke = (command, args) =>
    new HostPromise((resolve, reject) => {
      const id = nextId++;
      pendingSet(pending, id, { __proto__: null, resolve, reject });
      post(id + ':' + stringify({ __proto__: null, token, command, args: args ?? {} }));
    });
  const documentRequest = {
    __proto__: null,
    headers: { __proto__: null, 'Velmora-Token': token },
    cache: 'no-store',
  };
  const loadDocument = () =>
    then(request('@DOCUMENT@', documentRequest), (response) => {
      if (statusOf(response) === 204) return null;
      return then(bodyText(response), (text) => {
        if (okOf(response)) return text;
        throw text;
      });
    });
  defineProperty(window, 'velmoraHost', { value: freeze({ invoke, loadDocument }) });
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
