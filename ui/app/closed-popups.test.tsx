// @vitest-environment jsdom
// Popups kept built once opened: closed, each offers nothing to the keyboard or assistive technology, and
// each opening starts afresh, as a popup just built would.
import { act, cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Task } from '../core/document/document';
import { indexById } from '../core/document/tree';
import { makeTask } from '../core/test-fixtures';
import { InProgressPicker } from '../details/journal/in-progress-picker';
import { ScopeFilter } from '../details/journal/scope-filter';
import { DateField } from '../widgets/date-field';
import { TITLE_TOOLTIP_DELAY_MS, TruncationTooltip } from '../widgets/truncation-tooltip';

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

const running: Task[] = Array.from({ length: 3 }, (_, i) =>
  makeTask(`T${i}`, null, { title: `Chantier ${i}`, status: 'inprogress' }),
);
const byId = indexById(running);
const toggleOf = (text: string) => [...document.querySelectorAll('button')].find((b) => b.textContent?.includes(text))!;
const buttonNamed = (name: string) => document.querySelector<HTMLElement>(`[aria-label="${name}"]`)!;
const dialog = () => document.querySelector<HTMLElement>('[role="dialog"]');

interface PopupCase {
  popup: () => HTMLElement; // the popup's box, open or closed
  open: () => void;
  use: () => void; // moves about in the open popup, as a user does before closing it
  close: () => void;
  fresh: () => void; // what a popup just built would show, and where its focus would be
}

const cases: [string, () => PopupCase][] = [
  [
    'the calendar of a date field',
    () => {
      render(<DateField label="Date de fin" value="2026-04-09" onChange={() => {}} />);
      const button = buttonNamed('Date de fin : choisir dans le calendrier');
      return {
        popup: () => document.querySelector<HTMLElement>('.calendar')!,
        open: () => fireEvent.click(button),
        use: () => fireEvent.keyDown(document.activeElement!, { key: 'PageDown' }),
        close: () => fireEvent.keyDown(document.activeElement!, { key: 'Escape' }),
        fresh: () => {
          expect(dialog()!.getAttribute('aria-label')).toBe('Calendrier : Date de fin');
          expect(document.querySelector('.calendar-title')!.textContent).toBe('avril 2026');
          expect(document.activeElement!.getAttribute('aria-label')).toBe('jeudi 9 avril 2026');
          expect(button.getAttribute('aria-expanded')).toBe('true');
        },
      };
    },
  ],
  [
    'the journal\'s "En cours" menu',
    () => {
      render(<InProgressPicker tasks={running} byId={byId} onPick={() => {}} />);
      const toggle = toggleOf('En cours');
      return {
        popup: () => document.querySelector<HTMLElement>('.popover')!,
        open: () => fireEvent.click(toggle),
        use: () => fireEvent.click(toggleOf('Chantier 1')),
        close: () => {},
        fresh: () => {
          expect(dialog()!.getAttribute('aria-label')).toBe('Tâches en cours');
          expect(document.activeElement).toBe(document.querySelector('.popover-filter input'));
          expect(toggle.getAttribute('aria-expanded')).toBe('true');
        },
      };
    },
  ],
  [
    'the history\'s "Sessions de :" menu',
    () => {
      const scope = running.map((task) => ({ task, depth: 0 }));
      render(<ScopeFilter scope={scope} colors={new Map()} byId={byId} value={null} onChange={() => {}} />);
      const toggle = toggleOf('Sessions de :');
      return {
        popup: () => document.querySelector<HTMLElement>('.popover')!,
        open: () => fireEvent.click(toggle),
        use: () => {},
        close: () => fireEvent.click(toggle),
        fresh: () => {
          expect(dialog()!.getAttribute('aria-label')).toBe('Afficher les sessions de');
          expect(document.querySelectorAll('.radio-list > [role="radio"]')).toHaveLength(running.length + 1);
          expect(toggle.getAttribute('aria-expanded')).toBe('true');
        },
      };
    },
  ],
  [
    "a control's tooltip",
    () => {
      vi.useFakeTimers();
      render(
        <div>
          <button type="button" title="Paramètres" />
          <button type="button" title="Aide" />
          <TruncationTooltip />
        </div>,
      );
      const titles = ['Paramètres', 'Aide']; // a pressed control shows no tooltip until the pointer leaves it
      let shown = '';
      return {
        popup: () => document.querySelector<HTMLElement>('.tooltip')!,
        open: () => {
          shown = titles.shift()!;
          fireEvent.mouseOver(document.querySelector(`[title="${shown}"]`)!);
          act(() => void vi.advanceTimersByTime(TITLE_TOOLTIP_DELAY_MS));
        },
        use: () => {},
        close: () => fireEvent.mouseDown(document.querySelector(`[title="${shown}"]`)!),
        fresh: () => expect(document.querySelector('[role="tooltip"]')!.textContent).toBe('Aide'),
      };
    },
  ],
];

describe('a popup kept built once opened', () => {
  it.each(cases)('%s: closed, offers nothing to the keyboard or assistive technology; opens afresh', (_name, setup) => {
    const popup = setup();
    popup.open();
    popup.use();
    popup.close();
    const box = popup.popup();
    expect(box.classList.contains('closed')).toBe(true); // hidden by the style sheet, without leaving layout
    expect(box.hasAttribute('role')).toBe(false);
    expect(box.hasAttribute('inert') || box.getAttribute('aria-hidden') === 'true').toBe(true);
    expect(box.contains(document.activeElement)).toBe(false);
    expect(document.querySelector('[aria-expanded="true"]')).toBeNull();

    popup.open();
    expect(popup.popup()).toBe(box); // the same box, shown again
    expect(box.classList.contains('closed')).toBe(false);
    expect(box.hasAttribute('inert')).toBe(false);
    popup.fresh();
  });
});
