// A date typed in French order (jj/mm/aaaa) or chosen in a calendar. A complete, real date or an
// emptied field is handed to `onChange` at once; a text still being typed is not, and leaving the
// field shows the stored day again. `onChange` may refuse a day by returning false: the field then
// shows the stored day again at once.
//
//   <DateField label="Date de début" value={task.startDate} onChange={(day) => save(day)} class="input" />
import { useEffect, useRef, useState } from 'preact/hooks';
import { Calendar } from './calendar';
import { frenchDay, parseFrenchDay } from './date-text';
import { Icon } from './icons';

export interface DateFieldProps {
  label: string;
  value: string | null;
  onChange: (day: string | null) => boolean | void;
  class?: string; // classes of the text field
}

export function DateField({ label, value, onChange, class: fieldClass = 'input' }: DateFieldProps) {
  const [text, setText] = useState(() => frenchDay(value));
  const [open, setOpen] = useState(false);
  const wrapper = useRef<HTMLSpanElement>(null);
  const field = useRef<HTMLInputElement>(null);
  // The day last handed to the caller: when it comes back as the value, the text stays as typed (the
  // user may already be typing the next date); any other new value (an undo) is shown at once.
  const offered = useRef<string | null | undefined>(undefined);
  useEffect(() => {
    if (value !== offered.current) setText(frenchDay(value));
    offered.current = undefined;
  }, [value]);

  const offer = (day: string | null): boolean => {
    if (day === value) return true;
    offered.current = day;
    const accepted = onChange(day) !== false;
    if (!accepted) {
      offered.current = undefined;
      setText(frenchDay(value));
      if (field.current) field.current.value = frenchDay(value); // the same text as drawn before: set it here
    }
    return accepted;
  };
  const onInput = (event: Event) => {
    const typed = (event.currentTarget as HTMLInputElement).value;
    setText(typed);
    const day = parseFrenchDay(typed);
    if (day !== undefined) offer(day);
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'ArrowDown' && event.altKey) {
      event.preventDefault();
      setOpen(true);
    }
  };
  const close = (refocus: boolean) => {
    setOpen(false);
    if (refocus) field.current?.focus();
  };
  const pick = (day: string) => {
    close(true);
    setText(frenchDay(day));
    offer(day);
  };
  const invalid = text.trim() !== '' && parseFrenchDay(text) === undefined;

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
        onBlur={() => setText(frenchDay(value))}
      />
      <button
        type="button"
        class="icon-btn small date-field-button"
        title="Choisir dans le calendrier"
        aria-label={`${label} : choisir dans le calendrier`}
        aria-haspopup="dialog"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <Icon.calendar size={14} />
      </button>
      {open && <Calendar label={label} value={value} anchor={wrapper} onPick={pick} onClose={close} />}
    </span>
  );
}
