// @vitest-environment jsdom
// The view chosen: shown at once, written to the document after the frame, never an undo step.
import { act, cleanup, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { ViewKind } from '../core/document/document';
import { apply, canUndo, getDocument, startStore, subscribe } from '../core/changes/store';
import { installScheduler, ManualScheduler } from '../core/scheduler';
import { makeDocument } from '../core/test-fixtures';
import { useSelect } from '../hooks/use-store';
import { useViewChoice } from './view-choice';

let scheduler: ManualScheduler;
let restoreScheduler: () => void;
let choose: (view: ViewKind) => void;

function Shown() {
  const [view, chooseView] = useViewChoice(useSelect((d) => d.settings.lastView));
  choose = chooseView;
  return <p>{view}</p>;
}

const shown = () => document.querySelector('p')!.textContent;
const stored = () => getDocument().settings.lastView;

beforeEach(() => {
  startStore(makeDocument([]));
  scheduler = new ManualScheduler();
  restoreScheduler = installScheduler(scheduler);
  render(<Shown />);
});
afterEach(() => {
  cleanup();
  restoreScheduler();
});

describe('the view choice', () => {
  it('shows the view at once and writes it to the document after the frame, with no undo step', () => {
    act(() => choose('board'));
    expect([shown(), stored()]).toEqual(['board', 'list']);
    act(() => scheduler.paint());
    expect([shown(), stored()]).toEqual(['board', 'board']);
    expect(canUndo()).toBe(false);
  });

  it('writes only the newest of quick choices, and writes in a window that draws no frame', () => {
    const written: string[] = [];
    const stop = subscribe(({ next }) => written.push(next.settings.lastView));
    act(() => choose('board'));
    act(() => choose('timeline'));
    expect([shown(), stored()]).toEqual(['timeline', 'list']);
    act(() => scheduler.advance(100));
    act(() => scheduler.paint());
    stop();
    expect([shown(), ...written]).toEqual(['timeline', 'timeline']);
  });

  it('shows a view that arrives from disk', () => {
    const document = getDocument();
    act(() => apply({ ...document, settings: { ...document.settings, lastView: 'groups' } }, 'disk'));
    expect(shown()).toBe('groups');
  });

  it('writes the choice of a root that goes before the frame', () => {
    act(() => choose('groups'));
    cleanup();
    expect(stored()).toBe('groups');
  });
});
