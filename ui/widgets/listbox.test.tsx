// @vitest-environment jsdom
import { cleanup, fireEvent, render } from '@testing-library/preact';
import { useState } from 'preact/hooks';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Listbox, type ListboxOption } from './listbox';
import { filterIndexes, searchText, typeaheadMatch } from './listbox-keys';

afterEach(cleanup);

const FRUITS: ListboxOption[] = ['Abricot', 'Banane', 'Cerise', 'Citron', 'Châtaigne', 'Datte'].map((label) => ({
  value: label.toLowerCase(),
  label,
}));

function Harness({ onChange, arrowsOpen }: { onChange: (v: string) => void; arrowsOpen?: boolean }) {
  const [value, setValue] = useState('banane');
  return (
    <div onKeyDown={outer}>
      <Listbox
        label="Fruit"
        value={value}
        options={FRUITS}
        arrowsOpen={arrowsOpen}
        onChange={(v) => {
          setValue(v);
          onChange(v);
        }}
      />
    </div>
  );
}
const outer = vi.fn();

function setup(arrowsOpen?: boolean) {
  const onChange = vi.fn();
  const { getByRole } = render(<Harness onChange={onChange} arrowsOpen={arrowsOpen} />);
  const trigger = getByRole('combobox', { name: 'Fruit' });
  trigger.focus();
  const key = (key: string, extra: Partial<KeyboardEventInit> = {}) => fireEvent.keyDown(trigger, { key, ...extra });
  const active = () => document.getElementById(trigger.getAttribute('aria-activedescendant') ?? '')?.textContent;
  const open = () => trigger.getAttribute('aria-expanded') === 'true';
  return { trigger, onChange, key, active, open };
}

describe('themed drop-down list', () => {
  it.each([
    ['Enter', {}],
    [' ', {}],
    ['ArrowDown', { altKey: true }],
    ['ArrowDown', {}],
  ])('opens on %j %j on the chosen entry, and Escape closes it without a change', (name, extra) => {
    const { key, active, open, onChange, trigger } = setup();
    key(name, extra);
    expect(open()).toBe(true);
    expect(active()).toBe('Banane');
    expect(document.getElementById(trigger.getAttribute('aria-controls')!)!.getAttribute('role')).toBe('listbox');
    key('ArrowDown');
    key('Escape');
    expect(open()).toBe(false);
    expect(onChange).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(trigger);
  });

  it('leaves plain arrows to the row around it when asked, and never lets its keys through while open', () => {
    const { key, open } = setup(false);
    outer.mockClear();
    key('ArrowDown');
    expect(open()).toBe(false);
    expect(outer).toHaveBeenCalledTimes(1);
    key('Enter');
    key('ArrowDown');
    key('c');
    key('Escape');
    expect(outer).toHaveBeenCalledTimes(1);
  });

  it('moves with the arrows, Home and End, and chooses with Enter, a change only when another entry is chosen', () => {
    const { key, active, onChange, trigger } = setup();
    key('Enter');
    key('ArrowDown');
    key('ArrowDown');
    expect(active()).toBe('Citron');
    key('End');
    key('ArrowDown');
    expect(active()).toBe('Datte');
    key('Home');
    key('ArrowUp');
    expect(active()).toBe('Abricot');
    key('ArrowDown');
    key('Enter'); // the entry already chosen: no change to make
    expect(onChange).not.toHaveBeenCalled();
    key('Enter');
    key('ArrowDown');
    key('Enter');
    expect(onChange).toHaveBeenCalledWith('cerise');
    expect(trigger.textContent).toBe('Cerise');
  });

  it('jumps to the entry whose start is typed, accents and case aside, and steps through on the same letter', () => {
    const { key, active, onChange } = setup();
    key('Enter');
    key('c');
    expect(active()).toBe('Cerise');
    key('c');
    expect(active()).toBe('Citron');
    key('c');
    expect(active()).toBe('Châtaigne');
    key('Escape');
    key('Enter');
    key('d');
    key(' ');
    expect(onChange).toHaveBeenCalledWith('datte');
  });

  it('chooses with a click, which never reaches the row, and closes on a press outside', () => {
    const rowClick = vi.fn();
    const onChange = vi.fn();
    const { getByRole, getByText } = render(
      <div onClick={rowClick}>
        <Listbox label="Fruit" value="banane" options={FRUITS} onChange={onChange} />
        <p>ailleurs</p>
      </div>,
    );
    const trigger = getByRole('combobox');
    fireEvent.click(trigger);
    fireEvent.click(getByText('Cerise'));
    expect(onChange).toHaveBeenCalledWith('cerise');
    fireEvent.click(trigger);
    fireEvent.mouseDown(getByText('ailleurs'));
    expect(trigger.getAttribute('aria-expanded')).toBe('false');
    expect(rowClick).not.toHaveBeenCalled();
  });

  it('offers nothing to the keyboard or assistive technology once closed, and opens again afresh', () => {
    const { getByRole } = render(
      <Listbox label="Fruit" value="cerise" options={FRUITS} onChange={vi.fn()} filterable />,
    );
    const trigger = getByRole('combobox', { name: 'Fruit' });
    fireEvent.click(trigger);
    const filter = document.activeElement as HTMLInputElement;
    fireEvent.input(filter, { target: { value: 'da' } });
    expect(document.querySelectorAll('[role="option"]')).toHaveLength(1);
    fireEvent.keyDown(filter, { key: 'Escape' });
    expect(document.activeElement).toBe(trigger);
    expect(trigger.hasAttribute('aria-controls')).toBe(false);
    expect(document.querySelectorAll('[role="listbox"], [role="option"], .listbox-filter[role]')).toHaveLength(0);

    fireEvent.click(trigger);
    const list = document.getElementById(trigger.getAttribute('aria-controls')!)!;
    expect(list.getAttribute('role')).toBe('listbox');
    expect(document.activeElement).toBe(filter);
    expect(filter.value).toBe('');
    expect([...list.querySelectorAll('[role="option"]')].map((o) => o.textContent)).toEqual(FRUITS.map((f) => f.label));
    const active = document.getElementById(filter.getAttribute('aria-activedescendant')!);
    expect(active?.textContent).toBe('Cerise');
  });
});

describe('finding entries', () => {
  const texts = ['\u00a0\u00a0\u00a0↳ Étape', 'Élan', 'Été indien'].map(searchText);

  it('reads entries without their indentation, accents or case', () => {
    expect(texts).toEqual(['etape', 'elan', 'ete indien']);
  });

  it.each([
    ['e', -1, 0],
    ['e', 0, 1],
    ['ee', 1, 2],
    ['ete', 0, 2],
    ['x', 0, -1],
  ])('typing %j from %i lands on %i', (typed, active, expected) => {
    expect(typeaheadMatch(texts, typed, active)).toBe(expected);
  });

  it('filters on every typed word', () => {
    expect(filterIndexes(texts, 'ÉT')).toEqual([0, 2]);
    expect(filterIndexes(texts, 'ete ind')).toEqual([2]);
    expect(filterIndexes(texts, '  ')).toEqual([0, 1, 2]);
  });
});
