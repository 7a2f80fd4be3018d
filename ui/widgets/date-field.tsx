// A date typed in French order (jj/mm/aaaa) or chosen in a calendar. A complete, real date or an
// emptied field is handed to `onChange` at once; a text still being typed is not, and leaving the
// field shows the stored day again. `onChange` may refuse a day by returning false: the field then keeps
// the day as typed, marked invalid, for the caller's message to explain, until it is typed again.
// An empty field's calendar opens on the month of `near` (the other date of a range), else today's.
//
//   <DateField label="Date de fin" value={task.endDate} near={task.startDate} onChange={(day) => save(day)} />
import { useEffect, useRef, useState } from 'preact/hooks';
import { useKeptOpen } from './kept-popup';
import { Calendar } from './calendar';
import { frenchDay, parseFrenchDay } from './date-text';
import { Icon } from './icons';

export interface DateFieldProps {
  label: string;
  value: string | null;
  onChange: (day: string | null) => boolean | void;
  near?: string | null;
  class?: string; // classes of the text field
}

export function DateField({ label, value, near = null, onChange, class: fieldClass = 'input' }: DateFieldProps) {
  const [text, setText] = useState(() => frenchDay(value));
  const [refused, setRefused] = useState(false);
  const [open, built, setOpen] = useKeptOpen(); // the calendar
  const wrapper = useRef<HTMLSpanElement>(null);
  const field = useRef<HTMLInputElement>(null);
  // The day last handed to the caller: when it comes back as the value, the text stays as typed (the
  // user may already be typing the next date); any other new value (an undo) is shown at once.
  const offered = useRef<string | null | undefined>(undefined);
  useEffect(() => {
    if (value !== offered.current) {
      setText(frenchDay(value));
      setRefused(false);
    }
    offered.current = undefined;
  }, [value]);
  // The other date changed: the refusal no longer stands as it was shown, so the stored day comes back.
  useEffect(() => {
    if (!refused) return;
    setText(frenchDay(value));
    setRefused(false);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only when the other date changes
  }, [near]);

  const offer = (day: string | null): boolean => {
    setRefused(false);
    if (day === value) return true;
    offered.current = day;
    const accepted = onChange(day) !== false;
    if (!accepted) {
      offered.current = undefined;
      setRefused(true);
    }
    return accepted;
  };
  const onInput = (event: Event) => {
    const typed = (event.currentTarget as HTMLInputElement).value;
    setText(typed);
    setRefused(false);
    const day = parseFrenchDay(typed);
    if (day !== undefined) offer(day);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' && event.altKey) {
      event.preventDefault();
      show(true);
    }
  };
  const show = setOpen;
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) field.current?.focus();
  };
  const pick = (day: string) => {
    close(true);
    setText(frenchDay(day));
    offer(day);
  };
  const invalid = refused || (text.trim() !== '' && parseFrenchDay(text) === undefined);

  return (
    <span ref={wrapper} class="date-field" data-own-escape={open || undefined} onClick={(e) => e.stopPropagation()}>
      <input
        ref={field}
        type="text"
        class={fieldClass}
        aria-label={label}
        aria-invalid={invalid || undefined}
        inputMode="numeric"
        autoComplete="off"
        placeholder="jj/mm/aaaa"
        value={text}
        onInput={onInput}
        onKeyDown={onKeyDown}
        onBlur={() => refused || setText(frenchDay(value))}
      />
      <button
        type="button"
        class="icon-btn small date-field-button"
        title="Choisir dans le calendrier"
        aria-label={`${label} : choisir dans le calendrier`}
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => show(!open)}
      >
        <Icon.calendar size={14} />
      </button>
      {built && (
        <Calendar open={open} label={label} value={value} near={near} anchor={wrapper} onPick={pick} onClose={close} />
      )}
    </span>
  );
}
