// The list of a Listbox: fixed to the window under its button (above it when there is no room),
// closed by a press or a scroll outside it. Entries have one fixed height, so a long list draws only
// the ones in sight plus a margin, and moving through it costs no more than through a short one.
// Once opened it stays built and is only hidden when closed: taking a positioned box out of the page
// costs WebKit a frame's worth of work at the moment of the choice, hiding it next to nothing. Hidden,
// it has no roles, takes no focus and is out of the accessibility tree.
import type { RefObject } from 'preact';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { keepKeys, useOutsideClose, usePlacement } from './popup-placement';
import { filterIndexes, openListKey, searchText, typeaheadMatch, type ListboxOption } from './listbox-keys';

export type PopupKeys = (event: KeyboardEvent) => void;

export const OPTION_HEIGHT = 32; // px, the style sheet's `listbox-option` height
const LIST_HEIGHT = 320; // px, the style sheet's `listbox-list` greatest height
const WINDOW_FROM = 60; // lists longer than this draw only what is in sight
const MARGIN = 8; // entries drawn beyond each edge of the view
const TYPEAHEAD_PAUSE = 700; // ms after which typed letters start a new search

export interface ListboxPopupProps {
  id: string;
  open: boolean;
  label: string;
  anchor: RefObject<HTMLElement>;
  value: string;
  options: readonly ListboxOption[];
  filterable: boolean;
  keys: { current: PopupKeys | null };
  onActive: (optionId: string | undefined) => void;
  onChoose: (value: string) => void;
  onClose: (refocus: boolean) => void;
}

export function ListboxPopup(props: ListboxPopupProps) {
  const { id, open, options, filterable, onActive, onChoose, onClose } = props;
  const texts = useMemo(() => options.map((o) => searchText(o.label)), [options]);
  const [filter, setFilter] = useState('');
  const shown = useMemo(() => (filter ? filterIndexes(texts, filter) : null), [texts, filter]);
  const count = shown ? shown.length : options.length;
  const indexAt = (i: number) => (shown ? shown[i] : i);
  // Until a key or the pointer moves it, the highlight is on the chosen entry, and the drawn window
  // starts there.
  const [moved, setActive] = useState<number | null>(null);
  const active =
    moved ??
    Math.max(
      0,
      options.findIndex((o) => o.value === props.value),
    );
  const [scrolled, setScrollTop] = useState<number | null>(null);
  const scrollTop = scrolled ?? active * OPTION_HEIGHT;
  const list = useRef<HTMLDivElement>(null);
  const box = useRef<HTMLDivElement>(null);
  const typed = useRef({ text: '', at: 0 });
  const optionId = (i: number) => `${id}-${indexAt(i)}`;

  usePlacement(box, props.anchor, () => onClose(false), open);
  useOutsideClose(box, props.anchor, () => onClose(false), open);
  // Each opening starts afresh, as a list just built would: the state is dropped after the list is hidden.
  useEffect(() => {
    if (open) return;
    setFilter('');
    setActive(null);
    setScrollTop(null);
    if (list.current) list.current.scrollTop = 0;
    typed.current = { text: '', at: 0 };
  }, [open]);
  // The highlighted entry is kept in sight, and the drawn window follows it at once (not a frame
  // later, when the browser reports the scroll).
  useLayoutEffect(() => {
    if (!open || !list.current) return;
    setScrollTop(keepInView(list.current, active));
  }, [open, active, count]);
  const activeId = open && count > 0 ? optionId(active) : undefined;
  useEffect(() => onActive(activeId), [onActive, activeId]);

  const onKey: PopupKeys = (event) => {
    if (event.key === 'Tab') {
      onClose(false);
      return;
    }
    const result = openListKey(event, active, count, filterable);
    if (result.kind === 'none') {
      const printable = event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey;
      if (!printable) return;
      event.stopPropagation();
      if (!filterable) jump(event.key);
      else if (!(event.target instanceof HTMLInputElement)) {
        // Typed on the button before the filter field took the focus: the letter goes into the filter.
        event.preventDefault();
        setFilter((text) => text + event.key);
        setActive(0);
      }
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (result.kind === 'move') setActive(result.to);
    else if (result.kind === 'close') onClose(true);
    else if (count > 0) onChoose(options[indexAt(active)].value);
  };
  props.keys.current = onKey;

  const jump = (key: string) => {
    const now = Date.now();
    const text = (now - typed.current.at > TYPEAHEAD_PAUSE ? '' : typed.current.text) + searchText(key);
    typed.current = { text, at: now };
    const found = typeaheadMatch(texts, text, active);
    if (found >= 0) setActive(found);
  };

  const windowed = count > WINDOW_FROM;
  const first = windowed ? Math.max(0, Math.floor(scrollTop / OPTION_HEIGHT) - MARGIN) : 0;
  const last = windowed ? Math.min(count, first + Math.ceil(LIST_HEIGHT / OPTION_HEIGHT) + 2 * MARGIN) : count;
  const drawn: number[] = [];
  for (let i = first; i < last; i++) drawn.push(i);

  return (
    <div ref={box} class={open ? 'listbox-popup' : 'listbox-popup closed'} onMouseDown={keepFocus} onKeyDown={keepKeys}>
      {filterable && (
        <FilterField
          open={open}
          listId={id}
          activeId={activeId}
          value={filter}
          onInput={(text) => {
            setFilter(text);
            setActive(0);
          }}
          onKey={onKey}
        />
      )}
      <div
        ref={list}
        id={id}
        class="listbox-list"
        role={open ? 'listbox' : undefined}
        aria-label={open ? props.label : undefined}
        onScroll={windowed ? (e) => setScrollTop(e.currentTarget.scrollTop) : undefined}
      >
        {count === 0 && <div class="listbox-empty">Aucun résultat</div>}
        {windowed && <div role="presentation" style={{ height: `${first * OPTION_HEIGHT}px` }} />}
        {drawn.map((i) => {
          const option = options[indexAt(i)];
          const selected = option.value === props.value;
          return (
            <div
              key={option.value}
              id={optionId(i)}
              role={open ? 'option' : undefined}
              aria-selected={open ? selected : undefined}
              aria-setsize={open && windowed ? count : undefined}
              aria-posinset={open && windowed ? i + 1 : undefined}
              class={`listbox-option${i === active ? ' active' : ''}${selected ? ' selected' : ''}`}
              onMouseMove={() => i !== active && setActive(i)}
              onClick={() => onChoose(option.value)}
            >
              {option.label}
            </div>
          );
        })}
        {windowed && <div role="presentation" style={{ height: `${(count - last) * OPTION_HEIGHT}px` }} />}
      </div>
    </div>
  );
}

interface FilterFieldProps {
  open: boolean;
  listId: string;
  activeId: string | undefined;
  value: string;
  onInput: (text: string) => void;
  onKey: PopupKeys;
}

function FilterField({ open, listId, activeId, value, onInput, onKey }: FilterFieldProps) {
  const field = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    if (open) field.current?.focus();
  }, [open]);
  return (
    <input
      ref={field}
      class="input listbox-filter"
      role={open ? 'combobox' : undefined}
      aria-label="Filtrer la liste"
      aria-autocomplete="list"
      aria-expanded="true"
      aria-controls={open ? listId : undefined}
      aria-activedescendant={activeId}
      placeholder="Filtrer…"
      value={value}
      onInput={(e) => onInput(e.currentTarget.value)}
      onKeyDown={onKey}
    />
  );
}

// A press in the list leaves the focus where it is (on the button or in the filter field).
function keepFocus(event: MouseEvent) {
  if (!(event.target instanceof HTMLInputElement)) event.preventDefault();
}

// Scrolls the list just enough to show entry `index`; gives the new scroll position.
function keepInView(list: HTMLElement, index: number): number {
  const view = list.clientHeight || LIST_HEIGHT;
  const top = index * OPTION_HEIGHT;
  let next = list.scrollTop;
  if (top < next) next = top;
  else if (top + OPTION_HEIGHT > next + view) next = top + OPTION_HEIGHT - view;
  if (next !== list.scrollTop) list.scrollTop = next;
  return next;
}
