// "Répéter": never, each day, week, month or year, or every so many of them. The list chooses the kind;
// a number field beside it, shown for "Tous les … jours" and the like, holds how many.
import { useEffect, useId, useState } from 'preact/hooks';
import {
  MAX_REPEAT_EVERY,
  NEVER_LABEL,
  eachChoiceLabel,
  everyChoiceLabel,
  repeatLabel,
  repeatUnits,
  type RepeatRule,
  type RepeatUnit,
} from '../core/document/repeat';
import { Listbox, type ListboxOption } from './listbox';

const NEVER = 'never';
const EVERY = 'every-'; // prefix of the choices with a number of their own

const REPEAT_OPTIONS: readonly ListboxOption[] = [
  { value: NEVER, label: NEVER_LABEL },
  ...repeatUnits.map((unit) => ({ value: unit, label: eachChoiceLabel(unit) })),
  ...repeatUnits.map((unit) => ({ value: EVERY + unit, label: everyChoiceLabel(unit) })),
];

const countNames: Record<RepeatUnit, string> = {
  day: 'Nombre de jours',
  week: 'Nombre de semaines',
  month: 'Nombre de mois',
  year: "Nombre d'années",
};

const EVERY_RANGE_ERROR = `Indiquez un nombre entier de 2 à ${MAX_REPEAT_EVERY}.`;

// The smallest number a "Tous les …" choice takes; 1 is "Chaque …".
const FIRST_EVERY = 2;

function choiceOf(rule: RepeatRule | null): string {
  if (rule === null) return NEVER;
  return rule.every === 1 ? rule.unit : EVERY + rule.unit;
}

function ruleOf(choice: string, current: RepeatRule | null): RepeatRule | null {
  if (choice === NEVER) return null;
  if (!choice.startsWith(EVERY)) return { every: 1, unit: choice as RepeatUnit };
  const every = current !== null && current.every > 1 ? current.every : FIRST_EVERY;
  return { every, unit: choice.slice(EVERY.length) as RepeatUnit };
}

// A whole number from 2 to the largest, written in digits only.
function parseEvery(text: string): number | null {
  if (!/^\s*\d+\s*$/.test(text)) return null;
  const every = Number(text);
  return every >= FIRST_EVERY && every <= MAX_REPEAT_EVERY ? every : null;
}

export interface RepeatPickerProps {
  rule: RepeatRule | null;
  onChange: (rule: RepeatRule | null) => void;
  class?: string; // classes of the list's button and of the number field
  // A form passes each valid number as it is typed; elsewhere a number counts once the field is left or
  // Enter pressed, so that typing "12" is one undo step, not two.
  live?: boolean;
}

export function RepeatPicker({ rule, onChange, class: className, live = false }: RepeatPickerProps) {
  const every = rule === null ? '' : String(rule.every);
  const [text, setText] = useState(every);
  const [invalid, setInvalid] = useState(false);
  const errorId = useId();
  // A rule changed from elsewhere (the list, an undo) shows as it now is.
  useEffect(() => {
    setText(every);
    setInvalid(false);
  }, [every, rule?.unit]);

  const take = (value: string, committed: boolean) => {
    if (rule === null) return;
    const typed = parseEvery(value);
    if (typed !== null && typed !== rule.every) onChange({ ...rule, every: typed });
    if (!committed) return;
    // A number out of range is not kept: the field shows the rule again, and says why.
    setInvalid(typed === null);
    if (typed === null) setText(every);
  };

  return (
    <div class="repeat-picker">
      <Listbox
        class={className}
        label="Répéter"
        value={choiceOf(rule)}
        valueLabel={repeatLabel(rule)}
        options={REPEAT_OPTIONS}
        onChange={(choice) => onChange(ruleOf(choice, rule))}
      />
      {rule !== null && rule.every > 1 && (
        <input
          type="number"
          class={`${className ?? ''} repeat-every`}
          inputMode="numeric"
          min={FIRST_EVERY}
          max={MAX_REPEAT_EVERY}
          step={1}
          aria-label={countNames[rule.unit]}
          aria-invalid={invalid || undefined}
          aria-describedby={invalid ? errorId : undefined}
          value={text}
          onInput={(e) => {
            setText(e.currentTarget.value);
            if (live) take(e.currentTarget.value, false);
          }}
          // Left or confirmed with Enter (preact/compat makes onChange an input handler).
          onBlur={(e) => take(e.currentTarget.value, true)}
          onKeyDown={(e) => {
            if (e.key === 'Enter') take(e.currentTarget.value, true);
          }}
        />
      )}
      {invalid && (
        <p id={errorId} class="error-text repeat-error">
          {EVERY_RANGE_ERROR}
        </p>
      )}
    </div>
  );
}
