// The page's side of the bridge over chrome.webview.
#include <string>

#include "shell-windows/app_page.h"

namespace velmora::windows {
namespace {

// Keeps its own references to the channel and to JSON, so that later page code cannot reroute calls. Each call
// is posted as "<id>:<envelope>" and its answer comes back as {id, answer}: the host reads the id without
// parsing the envelope twice, and writes the commands' answer into its reply as it is.
constexpr const char* kBridgeScript = R"js((() => {
  'use strict';
  const webview = window.chrome.webview;
  const token = '@TOKEN@';
  const { stringify } = JSON;
  const post = webview.postMessage.bind(webview);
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
  Object.defineProperty(window, 'velmoraHost', { value: Object.freeze({ invoke }) });
})();)js";

}  // namespace

std::string bridgeScript(const std::string& token) {
  std::string script = kBridgeScript;
  const std::string marker = "@TOKEN@";
  script.replace(script.find(marker), marker.size(), token);
  return script;
}

}  // namespace velmora::windows
