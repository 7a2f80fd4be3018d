// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { TITLE_TOOLTIP_DELAY_MS, TruncationTooltip } from './truncation-tooltip';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const tip = () => document.querySelector('[role="tooltip"]')?.textContent ?? null;

function hoverSettings() {
  const view = render(
    <div>
      <button type="button" title="Paramètres">
        <svg />
      </button>
      <TruncationTooltip />
    </div>,
  );
  const button = view.container.querySelector('button')!;
  fireEvent.mouseOver(button.querySelector('svg')!);
  act(() => void vi.advanceTimersByTime(TITLE_TOOLTIP_DELAY_MS - 1));
  expect(tip()).toBeNull();
  fireEvent.mouseOver(button); // moving within the control does not start again
  act(() => void vi.advanceTimersByTime(1));
  return { button };
}

describe("a control's tooltip", () => {
  it('shows its title in the theme after a moment, and keeps the title for assistive technology', () => {
    const { button } = hoverSettings();
    expect(tip()).toBe('Paramètres');
    expect(button.getAttribute('title')).toBe('Paramètres');
  });

  it.each([
    ['a press', (button: HTMLElement) => fireEvent.mouseDown(button)],
    ['a scroll', () => fireEvent.scroll(document)],
    ['a key', () => fireEvent.keyDown(document, { key: 'Tab' })],
  ])('goes on %s', (_name, act_) => {
    const { button } = hoverSettings();
    act(() => void act_(button));
    expect(tip()).toBeNull();
  });

  it('does not come back on the pressed control until the pointer leaves it', () => {
    const { button } = hoverSettings();
    fireEvent.mouseDown(button);
    fireEvent.mouseOver(button);
    act(() => void vi.advanceTimersByTime(TITLE_TOOLTIP_DELAY_MS));
    expect(tip()).toBeNull();
  });

  it('goes when its control leaves the page', async () => {
    const { button } = hoverSettings();
    vi.useRealTimers();
    button.remove();
    await vi.waitFor(() => expect(tip()).toBeNull());
  });
});
