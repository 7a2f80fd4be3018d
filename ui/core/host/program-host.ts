// The program's host: the page script (ui/injected/host-bridge.js) installs `velmoraHost` before the page's
// scripts run. Commands go through `invoke`; the stored document comes as the body of a request, read ahead
// while the page started; documents go as `saveChanges` messages against the host's base.
import type { DocumentAnswer, Host } from './host';

// What the page script offers (it offers more: the page uses only this).
export interface VelmoraHost {
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  loadDocument(): Promise<string | null>;
  saveChanges(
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
    document: {
      load: () => native.loadDocument(),
      send: ({ parts, base, length, keep }) => native.saveChanges(parts, base, length, keep),
    },
    listen(event, listener) {
      window.addEventListener(event, listener);
      return () => window.removeEventListener(event, listener);
    },
  };
}
