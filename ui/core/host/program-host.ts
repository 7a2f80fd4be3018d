// The program's host: its page script installs `velmoraHost` before the page's scripts run. Commands go
// through `invoke`; the stored document comes as the body of a request, read ahead while the page started.
// Where the page script takes `saveChanges` (the GTK web view), documents go as messages against the host's
// base; elsewhere (WebView2) each goes whole as the text of a `save_data` call.
import type { DocumentAnswer, DocumentChannel, Host } from './host';

// What the page script offers that the page uses.
export interface VelmoraHost {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  loadDocument(): Promise<string | null>;
  saveChanges?(
    parts: readonly (string | number)[],
    base: number | undefined,
    length: number,
    keep: boolean,
  ): Promise<DocumentAnswer>;
}

declare global {
  var velmoraHost: VelmoraHost | undefined;
}

export function programHost(native: VelmoraHost): Host {
  return {
    call: (command, args) => native.invoke(command, args),
    document: documentChannel(native),
    listen(event, listener) {
      window.addEventListener(event, listener);
      return () => window.removeEventListener(event, listener);
    },
  };
}

function documentChannel(native: VelmoraHost): DocumentChannel {
  const load = () => native.loadDocument();
  const { saveChanges } = native;
  if (saveChanges === undefined) {
    // Sent whole: every part is text.
    return {
      keepsBase: false,
      load,
      send: async ({ parts }) => ({ value: await native.invoke('save_data', { json: parts.join('') }) }),
    };
  }
  return {
    keepsBase: true,
    load,
    send: ({ parts, base, length, keep }) => saveChanges.call(native, parts, base, length, keep),
  };
}
