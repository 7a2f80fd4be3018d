import { afterEach, describe, expect, it } from 'vitest';
import { afterPaint, inIdleSteps, installScheduler, ManualScheduler } from './scheduler';

describe('the scheduler', () => {
  let restore = () => {};
  afterEach(() => restore());

  function manual(): ManualScheduler {
    const scheduler = new ManualScheduler();
    restore = installScheduler(scheduler);
    return scheduler;
  }

  it('runs after-paint work once: on the frame, or on the fallback when no frame comes', () => {
    const scheduler = manual();
    const runs: string[] = [];
    afterPaint(() => runs.push('painted'), 100);
    scheduler.paint();
    scheduler.advance(100);
    afterPaint(() => runs.push('hidden'), 100);
    scheduler.advance(100);
    scheduler.paint();
    expect(runs).toEqual(['painted', 'hidden']);
    expect(scheduler.pending()).toBe(0);
  });

  it('runs idle steps after the settling time, one idle moment and then soon after each other, until none is left', () => {
    const scheduler = manual();
    let left = 3;
    inIdleSteps(() => --left > 0, { settleMs: 1000 });
    scheduler.drain();
    expect(left).toBe(3);
    scheduler.advance(1000);
    scheduler.idle();
    expect(left).toBe(2);
    scheduler.drain();
    expect(left).toBe(0);
    expect(scheduler.pending()).toBe(0);
  });

  it('drops cancelled work wherever it waits', () => {
    const scheduler = manual();
    let steps = 0;
    const cancelSettling = inIdleSteps(() => ++steps > 0, { settleMs: 10 });
    cancelSettling();
    const cancelRunning = inIdleSteps(() => ++steps > 0);
    scheduler.idle();
    cancelRunning();
    const cancelPaint = afterPaint(() => steps++);
    cancelPaint();
    scheduler.advance(10_000);
    scheduler.drain();
    expect(steps).toBe(1);
    expect(scheduler.pending()).toBe(0);
  });
});
