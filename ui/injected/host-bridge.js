// The page's side of the bridge: the host puts it in the main frame before the page's own scripts run, with
// its token and the document's address in place of the two marks below. It defines `velmoraHost`, over the
// channel the web view gives the page: WebKitGTK's script message handler `velmora`, or WebView2's
// `chrome.webview`.
//
// Everything it calls later is taken now, while no page code has run: page code that wraps a prototype's
// method or replaces a global afterwards can neither read the token nor reroute a call. The objects that carry
// the token have no prototype, so that nothing looked up on them reaches page code either.
//
// Over WebKitGTK, the document of `save_data` travels beside the call rather than inside it: the host takes it
// as the message's own strings, with no JSON escaping on the way out and no parsing on the way in.
// `saveDocument` takes the text in pieces, written one after another, so that the page need not join them
// first. `saveChanges` sends against the last document the host stored (`base`, the id it answered): a number
// in `parts` stands for the base's piece at that place, so that only the pieces that changed cross over; with
// `keep` the document is only kept as the base of the next, not written (a large one comes in parts). Each
// document carries its length in UTF-16 code units, which the host checks against the text it rebuilt.
// Over WebView2 each call is posted as "<id>:<call>" and its answer comes back as {id, answer}: the host reads
// the id without parsing the call twice, and writes the command's answer into its reply as it is.
// `loadDocument` reads the stored document as the body of a request to the app's own origin: the text reaches
// the page as bytes, decoded there once, instead of as a JavaScript string made in the host and copied across.
(() => {
  'use strict';
  const token = '@TOKEN@';
  const documentAddress = '@DOCUMENT@';
  // `uncurry(f)(target, a, b)` calls f on target as `target.f(a, b)` did at start.
  const uncurry = (f) => Function.prototype.call.bind(f);
  const HostPromise = Promise;
  const then = uncurry(Promise.prototype.then);
  const rejected = Promise.reject.bind(Promise);
  const { parse, stringify } = JSON;
  const { from } = Array;
  const { defineProperty, freeze, getOwnPropertyDescriptor } = Object;
  const request = window.fetch.bind(window);
  const statusOf = uncurry(getOwnPropertyDescriptor(Response.prototype, 'status').get);
  const okOf = uncurry(getOwnPropertyDescriptor(Response.prototype, 'ok').get);
  const bodyText = uncurry(Response.prototype.text);

  // WebKitGTK: a message's promise settles with the host's answer, a JSON text or an object.
  const webkitTransport = (channel) => {
    const postToHost = channel.postMessage.bind(channel);
    const answerOf = (reply) => (typeof reply === 'string' ? parse(reply) : reply);
    return (message) => {
      let sent;
      try {
        sent = postToHost(message);
      } catch (error) {
        return rejected(error);
      }
      return then(sent, answerOf);
    };
  };

  // WebView2: a call goes out under an id, and its answer comes back as a message event carrying that id.
  const webviewTransport = (webview) => {
    const postToHost = webview.postMessage.bind(webview);
    const listen = webview.addEventListener.bind(webview);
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
      call.resolve(reply.answer);
    });
    return (message) =>
      new HostPromise((resolve) => {
        const id = nextId++;
        pendingSet(pending, id, { __proto__: null, resolve });
        postToHost(id + ':' + message);
      });
  };

  const webkitChannel = window.webkit?.messageHandlers?.velmora;
  const post = webkitChannel ? webkitTransport(webkitChannel) : webviewTransport(window.chrome.webview);

  const send = (message) =>
    then(post(message), (outcome) => {
      if (outcome.ok) return outcome.value;
      throw outcome.error;
    });
  const callText = (command, args) => stringify({ __proto__: null, token, command, args });
  const lengthOf = (pieces) => {
    let length = 0;
    for (let i = 0; i < pieces.length; i++) length += pieces[i]?.length;
    return length;
  };
  const documentMessage = (parts, args, base, length, keep = false) => ({
    call: callText('save_data', args),
    document: parts,
    base,
    length,
    keep: keep === true,
  });
  const saveDocument = (pieces, args = {}) => {
    const parts = from(pieces);
    return send(documentMessage(parts, args, undefined, lengthOf(parts)));
  };
  const saveChanges = (parts, base, length, keep) =>
    then(post(documentMessage(from(parts), {}, base, length, keep)), (outcome) => {
      if (outcome.ok) return { value: outcome.value, document: outcome.document };
      if (outcome.resend) return { resend: true };
      throw outcome.error;
    });
  const invoke = (command, args) => {
    if (!webkitChannel || command !== 'save_data' || typeof args?.json !== 'string') {
      return send(callText(command, args ?? {}));
    }
    const { json, ...rest } = args;
    return saveDocument([json], rest);
  };
  const documentRequest = {
    __proto__: null,
    headers: { __proto__: null, 'Velmora-Token': token },
    cache: 'no-store',
  };
  const loadDocument = () =>
    then(request(documentAddress, documentRequest), (response) => {
      if (statusOf(response) === 204) return null;
      return then(bodyText(response), (text) => {
        if (okOf(response)) return text;
        throw text;
      });
    });
  // Only the WebKitGTK host takes documents beside their call; the page saves through `invoke` elsewhere.
  const host = webkitChannel ? { invoke, saveDocument, saveChanges, loadDocument } : { invoke, loadDocument };
  defineProperty(window, 'velmoraHost', { value: freeze(host) });
})();
