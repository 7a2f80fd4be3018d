// Work done ahead runs in idle moments, one bounded step at a time, so that input is handled in between.
// `whenIdle` waits for the next idle moment (or 50 ms where the engine offers no idle callback, as
// WebKitGTK does not); `soon` runs a further step of work already begun as soon as the page has handled
// what came in meanwhile, so that a state lasting a few hundred milliseconds still sees its work done.

export type Cancel = () => void;

export const whenIdle: (run: () => void) => Cancel =
  typeof requestIdleCallback === 'function'
    ? (run) => {
        const handle = requestIdleCallback(run, { timeout: 1000 });
        return () => cancelIdleCallback(handle);
      }
    : (run) => {
        const handle = setTimeout(run, 50);
        return () => clearTimeout(handle);
      };

export const soon: (run: () => void) => Cancel =
  typeof requestIdleCallback === 'function'
    ? whenIdle
    : (run) => {
        const handle = setTimeout(run, 0);
        return () => clearTimeout(handle);
      };
