// The drop-down of every picker: a button that shows the current choice and a list drawn in the theme's
// colours. Rows and cards therefore carry one light button per picker and build a list only when the
// user first opens one; it is hidden, not taken down, when it closes.
//
//   <Listbox label="Statut" value={task.status} options={STATUS_OPTIONS} onChange={…} class="picker">
//     <StatusLozenge status={task.status} caret />   // optional: what the button shows
//   </Listbox>
//
// Keyboard (the select-only combobox pattern): Enter, Space or Alt+↓ open (↑/↓ too unless
// `arrowsOpen` is false); ↑/↓, Page↑/Page↓, Home/End move; typing the start of an entry jumps to it;
// Enter, Space or Alt+↑ choose; Escape closes without a change. A `filterable` list has a text field
// that narrows the entries; long lists draw only the entries in sight.
import type { ComponentChildren } from 'preact';
import { useId, useMemo, useRef, useState } from 'preact/hooks';
import { useKeptOpen } from './kept-popup';
import { ListboxPopup, type PopupKeys } from './listbox-popup';
import { opensList, type ListboxOption } from './listbox-keys';
import { stopPropagation } from './stop';

export type { ListboxOption } from './listbox-keys';

export interface ListboxProps {
  label: string; // accessible name
  value: string;
  options: readonly ListboxOption[] | (() => readonly ListboxOption[]);
  onChange: (value: string) => void;
  class?: string; // classes of the button
  title?: string;
  disabled?: boolean;
  filterable?: boolean;
  arrowsOpen?: boolean;
  // What the button shows; by default the chosen entry's label.
  children?: ComponentChildren;
  // The label to show when the value is not among the options (computing them would be wasted).
  valueLabel?: string;
}

export function Listbox(props: ListboxProps) {
  const { label, value, options, onChange, disabled = false, arrowsOpen = true } = props;
  const [open, built, setOpen] = useKeptOpen();
  const [activeId, setActiveId] = useState<string | undefined>(undefined);
  const trigger = useRef<HTMLButtonElement>(null);
  const popupKeys = useRef<PopupKeys | null>(null);
  const listId = useId();
  // Built once per opening: moving through the list redraws this component, not the options. A closed
  // list keeps the entries it last showed, so that closing it redraws none of them.
  const resolved = useMemo(() => (open ? resolve(options) : null), [open, options]);
  const listOptions = useRef<readonly ListboxOption[]>([]);
  if (resolved) listOptions.current = resolved;
  const show = () => setOpen(true);

  const close = (refocus: boolean) => {
    setOpen(false);
    setActiveId(undefined);
    if (refocus) trigger.current?.focus();
  };
  const choose = (next: string) => {
    close(true);
    if (next !== value) onChange(next);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (open) {
      popupKeys.current?.(event);
      return;
    }
    if (disabled || !opensList(event, arrowsOpen)) return;
    event.preventDefault();
    event.stopPropagation();
    show();
  };

  const shown = props.children ?? <span class="listbox-value">{props.valueLabel ?? labelOf(options, value)}</span>;
  return (
    <span
      class={open ? 'listbox open' : 'listbox'}
      data-own-escape={open || undefined}
      onClick={stopPropagation}
      onMouseDown={stopPropagation}
      draggable={false}
    >
      <button
        ref={trigger}
        type="button"
        class={props.class}
        title={props.title}
        role="combobox"
        aria-label={label}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        aria-activedescendant={open && !props.filterable ? activeId : undefined}
        disabled={disabled}
        onClick={() => (open ? close(false) : show())}
        onKeyDown={onKeyDown}
      >
        {shown}
      </button>
      {built && (
        <ListboxPopup
          id={listId}
          open={open}
          label={label}
          anchor={trigger}
          value={value}
          options={listOptions.current}
          filterable={props.filterable ?? false}
          keys={popupKeys}
          onActive={setActiveId}
          onChoose={choose}
          onClose={close}
        />
      )}
    </span>
  );
}

const resolve = (options: ListboxProps['options']) => (typeof options === 'function' ? options() : options);

function labelOf(options: ListboxProps['options'], value: string): string {
  return (
    resolve(options)
      .find((o) => o.value === value)
      ?.label.replace(/^[\s\u00a0]*(↳\s*)?/, '') ?? ''
  );
}
