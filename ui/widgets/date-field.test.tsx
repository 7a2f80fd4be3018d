// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { movedDay } from './calendar';
import { DateField } from './date-field';

afterEach(cleanup);

function setup(initial: string | null, accept = true) {
  const onChange = vi.fn();
  function Harness() {
    const [value, setValue] = useState(initial);
    return (
      <DateField
        label="Date de fin"
        value={value}
        onChange={(day) => {
          onChange(day);
          if (!accept) return false;
          setValue(day);
          return true;
        }}
      />
    );
  }
  const view = render(<Harness />);
  const field = view.getByRole('textbox', { name: 'Date de fin' }) as HTMLInputElement;
  const button = view.getByRole('button', { name: 'Date de fin : choisir dans le calendrier' });
  const calendar = () => document.querySelector<HTMLElement>('[role="dialog"]');
  const title = () => calendar()!.querySelector('.calendar-title')!.textContent;
  const focusedDay = () => document.activeElement?.getAttribute('aria-label');
  return { onChange, field, button, calendar, title, focusedDay };
}
const type = (field: HTMLInputElement, text: string) => fireEvent.input(field, { target: { value: text } });

describe('date field', () => {
  it('shows the stored day in French order and saves a complete day as soon as it is typed', () => {
    const { field, onChange } = setup('2026-04-09');
    expect(field.value).toBe('09/04/2026');
    expect(field.placeholder).toBe('jj/mm/aaaa');
    for (const partial of ['1', '12/0', '12/05/2', '12/05/202']) type(field, partial);
    expect(onChange).not.toHaveBeenCalled();
    type(field, '12/05/2026');
    expect(onChange).toHaveBeenCalledWith('2026-05-12');
  });

  it('saves an emptied field as no day, and leaves an unfinished or impossible text unsaved until it is left', () => {
    const { field, onChange } = setup('2026-04-09');
    type(field, '31/02/2026');
    expect(field.getAttribute('aria-invalid')).toBe('true');
    fireEvent.focusOut(field); // what the program hears: preact/compat makes onBlur a focusout handler
    expect(field.value).toBe('09/04/2026');
    type(field, '');
    expect(onChange.mock.calls).toEqual([[null]]);
  });

  it('keeps its own typing when the day it handed on comes back, and shows any other new day (an undo)', () => {
    let setOutside: (day: string | null) => void = () => {};
    function Harness() {
      const [value, setValue] = useState<string | null>('2026-04-09');
      setOutside = setValue;
      return <DateField label="Date de fin" value={value} onChange={(day) => setValue(day)} />;
    }
    const field = render(<Harness />).getByRole('textbox') as HTMLInputElement;
    type(field, '');
    type(field, '1'); // typing goes on after the emptied field was saved
    expect(field.value).toBe('1');
    type(field, '9/4/2026');
    expect(field.value).toBe('9/4/2026');
    fireEvent.focusOut(field);
    expect(field.value).toBe('09/04/2026');
    act(() => setOutside('2025-12-24'));
    expect(field.value).toBe('24/12/2025');
  });

  it('keeps a refused day as typed and marked invalid, also once left, until it is typed again', () => {
    const { field, onChange } = setup('2026-04-09', false);
    type(field, '01/01/2020');
    expect(onChange).toHaveBeenCalledWith('2020-01-01');
    expect(field.value).toBe('01/01/2020');
    expect(field.getAttribute('aria-invalid')).toBe('true');
    fireEvent.focusOut(field);
    expect(field.value).toBe('01/01/2020');
    type(field, '01/01/202');
    fireEvent.focusOut(field);
    expect(field.value).toBe('09/04/2026');
    expect(field.getAttribute('aria-invalid')).toBeNull();
  });

  it.each([
    ['an empty field opens on the other date of its range', null, '2027-02-14', 'février 2027'],
    ['its own day comes first', '2026-04-09', '2027-02-14', 'avril 2026'],
  ])('calendar: %s', (_name, value, near, month) => {
    render(<DateField label="Date de début" value={value} near={near} onChange={() => {}} />);
    fireEvent.click(document.querySelector('.date-field-button')!);
    expect(document.querySelector('.calendar-title')!.textContent).toBe(month);
  });

  it('browses months and years in the calendar without changing the day, and sets the day chosen', () => {
    const { button, calendar, title, focusedDay, onChange, field } = setup('2026-04-09');
    fireEvent.click(button);
    expect(title()).toBe('avril 2026');
    expect(focusedDay()).toBe('jeudi 9 avril 2026');
    fireEvent.click(calendar()!.querySelector('[aria-label="Mois suivant"]')!);
    fireEvent.click(calendar()!.querySelector('[aria-label="Année suivante"]')!);
    expect(title()).toBe('mai 2027');
    fireEvent.keyDown(calendar()!.querySelector('[data-focused="true"]')!, { key: 'PageDown', shiftKey: true });
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowRight' });
    expect(focusedDay()).toBe('mercredi 10 mai 2028');
    expect(onChange).not.toHaveBeenCalled();
    fireEvent.click(document.activeElement!);
    expect(onChange).toHaveBeenCalledWith('2028-05-10');
    expect(calendar()).toBeNull();
    expect(document.activeElement).toBe(field);
  });

  it('closes the calendar on Escape without a change and without letting the key through', () => {
    const outer = vi.fn();
    const { button, calendar, onChange, field } = setup(null);
    document.addEventListener('keydown', outer);
    fireEvent.click(button);
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowDown' });
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    document.removeEventListener('keydown', outer);
    expect(calendar()).toBeNull();
    expect(onChange).not.toHaveBeenCalled();
    expect(outer).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(field);
  });
});

describe('calendar keys', () => {
  it.each([
    ['ArrowLeft', false, '2026-03-31'],
    ['ArrowRight', false, '2026-04-02'],
    ['ArrowUp', false, '2026-03-25'],
    ['ArrowDown', false, '2026-04-08'],
    ['Home', false, '2026-03-30'], // the Monday of that week
    ['End', false, '2026-04-05'],
    ['PageUp', false, '2026-03-01'],
    ['PageDown', true, '2027-04-01'],
  ])('%s (Shift %s) from Wednesday 1 April 2026 goes to %s', (key, shiftKey, expected) => {
    expect(movedDay('2026-04-01', { key, shiftKey })).toBe(expected);
  });
});
