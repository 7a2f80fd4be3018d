// A stand-in for the native host in tests: records every command and lets a test decide when and
// how each save completes. Install it with `installFakeHost()` inside `vi.hoisted`, before the
// bridge is imported, since the bridge decides once whether a host is present.
export interface HostCall {
  command: string;
  args: Record<string, unknown>;
  resolve: (value?: unknown) => void;
  reject: (error: unknown) => void;
}

export interface FakeHost {
  calls: HostCall[];
  // Commands answered at once with this value (or failing with `failures[command]`).
  answers: Record<string, unknown>;
  failures: Record<string, string>;
  // Commands whose answer the test gives itself through the call's resolve/reject.
  held: Set<string>;
  callsOf(command: string): HostCall[];
  reset(): void;
}

export function installFakeHost(): FakeHost {
  const host: FakeHost = {
    calls: [],
    answers: {},
    failures: {},
    held: new Set(),
    callsOf: (command) => host.calls.filter((call) => call.command === command),
    reset() {
      host.calls.length = 0;
      host.answers = {};
      host.failures = {};
      host.held.clear();
    },
  };
  globalThis.velmoraHost = {
    invoke(command, args) {
      return new Promise((resolve, reject) => {
        host.calls.push({ command, args, resolve, reject });
        if (host.held.has(command)) return;
        if (command in host.failures) reject(host.failures[command]);
        else resolve(host.answers[command] ?? null);
      });
    },
  };
  return host;
}
