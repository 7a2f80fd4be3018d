// @vitest-environment jsdom
// Tests of the windowing hook: what the first drawing holds and what follows once it is painted.
import { cleanup, render, waitFor } from '@testing-library/preact';
import { useRef } from 'preact/hooks';
import { afterEach, describe, expect, it } from 'vitest';
import { useWindow, type WindowAxis } from './use-window';

const SEEN = 200; // px the run's area shows
const axis: WindowAxis = {
  size: 20,
  min: 60,
  overscan: 2,
  step: 4,
  guess: () => SEEN,
  measure: () => ({ hidden: 0, seen: SEEN }),
};

function Run({ count }: { count: number }) {
  const run = useRef<HTMLUListElement>(null);
  const { start, end } = useWindow(axis, run, count);
  const items = [];
  for (let i = start; i < end; i++) items.push(<li key={i}>{i}</li>);
  return <ul ref={run}>{items}</ul>;
}

const drawn = () => document.querySelectorAll('li').length;

afterEach(cleanup);

describe('useWindow', () => {
  it.each([
    ['a short run is drawn whole', 45, 45],
    ['a long run keeps to the items in sight and its step and overscan', 500, 10 + 4 + 2],
  ])('%s once its first drawing is painted; the first holds only what is seen', async (_name, count, after) => {
    render(<Run count={count} />);
    expect(drawn()).toBe(SEEN / axis.size + 1);
    await waitFor(() => expect(drawn()).toBe(after));
  });

  it('draws a run shorter than the window whole at once', () => {
    render(<Run count={5} />);
    expect(drawn()).toBe(5);
  });
});
