// Work that waits, in one place: after the next paint (a change is on screen before its save starts), and
// in idle moments, one bounded step at a time, so that input is handled in between (search ahead,
// timeline ahead, the host's base handed over in quiet steps). Every wait can be cancelled. The program
// runs on the page's timers; tests install a scheduler they advance by hand.

export type Cancel = () => void;

// One step of background work; true while more is left.
export type Step = () => boolean;

export interface StepOptions {
  settleMs?: number; // how long to wait before the first step (a state that lasts less is not worked on)
  budgetMs?: number; // steps run back to back until this much time has gone (always at least one)
}

export interface Scheduler {
  // After the next frame is drawn, or after `fallbackMs` when none comes (a hidden window draws none).
  afterPaint(run: () => void, fallbackMs?: number): Cancel;
  // As soon as what came in meanwhile is handled.
  soon(run: () => void): Cancel;
  // The next idle moment.
  whenIdle(run: () => void): Cancel;
  after(ms: number, run: () => void): Cancel;
  now(): number;
}

// Runs `step` in idle moments: the first after `settleMs` and an idle moment, the later ones soon after
// each other, until it says nothing is left or the work is cancelled.
export function inIdleSteps(step: Step, { settleMs = 0, budgetMs = 0 }: StepOptions = {}): Cancel {
  const clock = current;
  let cancel: Cancel = () => {};
  let stopped = false;
  const run = () => {
    if (stopped) return;
    const end = clock.now() + budgetMs;
    let more = step();
    while (more && clock.now() < end) more = step();
    if (more) cancel = clock.soon(run);
  };
  const start = () => (cancel = clock.whenIdle(run));
  if (settleMs > 0) cancel = clock.after(settleMs, start);
  else start();
  return () => {
    stopped = true;
    cancel();
  };
}

export function afterPaint(run: () => void, fallbackMs?: number): Cancel {
  return current.afterPaint(run, fallbackMs);
}

export function soon(run: () => void): Cancel {
  return current.soon(run);
}

const IDLE_FALLBACK_MS = 50; // where the engine offers no idle callback, as WebKitGTK does not
const PAINT_FALLBACK_MS = 500;

function once(run: () => void): { call: () => void; cancel: () => void } {
  let done = false;
  return {
    call: () => {
      if (done) return;
      done = true;
      run();
    },
    cancel: () => (done = true),
  };
}

const hasIdleCallback = typeof requestIdleCallback === 'function';

export const pageScheduler: Scheduler = {
  afterPaint(run, fallbackMs = PAINT_FALLBACK_MS) {
    const task = once(run);
    const timers: ReturnType<typeof setTimeout>[] = [setTimeout(task.call, fallbackMs)];
    let frame: number | undefined;
    if (typeof requestAnimationFrame === 'function') {
      frame = requestAnimationFrame(() => timers.push(setTimeout(task.call, 0)));
    } else timers.push(setTimeout(task.call, 0));
    return () => {
      task.cancel();
      if (frame !== undefined) cancelAnimationFrame(frame);
      timers.forEach(clearTimeout);
    };
  },
  soon(run) {
    if (hasIdleCallback) return pageScheduler.whenIdle(run);
    const handle = setTimeout(run, 0);
    return () => clearTimeout(handle);
  },
  whenIdle(run) {
    if (hasIdleCallback) {
      const handle = requestIdleCallback(run, { timeout: 1000 });
      return () => cancelIdleCallback(handle);
    }
    return pageScheduler.after(IDLE_FALLBACK_MS, run);
  },
  after(ms, run) {
    const handle = setTimeout(run, ms);
    return () => clearTimeout(handle);
  },
  now: () => performance.now(),
};

let current: Scheduler = pageScheduler;

// A scheduler whose time moves only when a test says so: `paint()` draws a frame, `idle()` gives an idle
// moment, `advance(ms)` moves the clock, each running what was waiting for it.
export class ManualScheduler implements Scheduler {
  private time = 0;
  private waiting: { kind: 'paint' | 'soon' | 'idle' | 'time'; at: number; run: () => void }[] = [];

  afterPaint(run: () => void, fallbackMs = PAINT_FALLBACK_MS): Cancel {
    const task = once(run);
    const cancels = [this.add('paint', 0, task.call), this.after(fallbackMs, task.call)];
    return () => {
      task.cancel();
      cancels.forEach((cancel) => cancel());
    };
  }
  soon(run: () => void): Cancel {
    return this.add('soon', 0, run);
  }
  whenIdle(run: () => void): Cancel {
    return this.add('idle', 0, run);
  }
  after(ms: number, run: () => void): Cancel {
    return this.add('time', this.time + ms, run);
  }
  now(): number {
    return this.time;
  }

  paint(): void {
    this.runKind('paint');
    this.runKind('soon');
  }
  idle(): void {
    this.runKind('soon');
    this.runKind('idle');
  }
  advance(ms: number): void {
    this.time += ms;
    const due = this.waiting.filter((entry) => entry.kind === 'time' && entry.at <= this.time);
    this.waiting = this.waiting.filter((entry) => !due.includes(entry));
    due.sort((a, b) => a.at - b.at).forEach((entry) => entry.run());
  }
  // Runs idle moments until nothing waits for one any more (timers still wait for `advance`).
  drain(limit = 10_000): void {
    for (let i = 0; i < limit && this.waiting.some((entry) => entry.kind !== 'time'); i++) {
      this.paint();
      this.idle();
    }
  }
  pending(): number {
    return this.waiting.length;
  }

  private add(kind: 'paint' | 'soon' | 'idle' | 'time', at: number, run: () => void): Cancel {
    const entry = { kind, at, run };
    this.waiting.push(entry);
    return () => (this.waiting = this.waiting.filter((other) => other !== entry));
  }
  private runKind(kind: 'paint' | 'soon' | 'idle'): void {
    const ready = this.waiting.filter((entry) => entry.kind === kind);
    this.waiting = this.waiting.filter((entry) => entry.kind !== kind);
    ready.forEach((entry) => entry.run());
  }
}

// Installs `scheduler` for what is scheduled from now on; gives back a function that puts the page's
// scheduler back.
export function installScheduler(scheduler: Scheduler): () => void {
  current = scheduler;
  return () => (current = pageScheduler);
}
