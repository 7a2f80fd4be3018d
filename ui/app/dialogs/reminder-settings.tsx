// The reminder settings of the settings dialog: the switch and the time of day.
import { useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import type { VelmoraDocument } from '../../core/document/document';
import { useSelect } from '../../hooks/use-store';
import { ToggleRow } from '../../widgets';

export const TIME_FORMAT_ERROR = 'Heure attendue au format hh:mm, par exemple 09:00.';

const selectOn = (doc: VelmoraDocument) => doc.settings.dueReminders;
const selectTime = (doc: VelmoraDocument) => doc.settings.reminderTime;

// A time of day as typed ("9:05", "09h05", "9.05") in the stored form hh:mm, or null.
export function typedTime(text: string): string | null {
  const match = /^\s*(\d{1,2})\s*[:hH.]\s*(\d{2})\s*$/.exec(text);
  if (!match) return null;
  const [hours, minutes] = [Number(match[1]), Number(match[2])];
  if (hours > 23 || minutes > 59) return null;
  return `${String(hours).padStart(2, '0')}:${match[2]}`;
}

export function ReminderSettings() {
  const on = useSelect(selectOn);
  const time = useSelect(selectTime);
  // What is being typed, while it differs from the stored time; the stored time is taken on Enter or on leaving.
  const [draft, setDraft] = useState<string | null>(null);
  const invalid = draft !== null && typedTime(draft) === null;
  const take = () => {
    if (draft === null) return;
    const typed = typedTime(draft);
    if (typed === null) return;
    actions.setReminderTime(typed);
    setDraft(null);
  };
  return (
    <section>
      <h3 class="settings-title">Rappels</h3>
      <ToggleRow
        label="Rappels des tâches à terminer"
        checked={on}
        onChange={(next) => actions.setDueReminders(next)}
      />
      <label class="field reminder-time">
        <span>Heure du rappel</span>
        <input
          class="input"
          inputMode="numeric"
          maxLength={5}
          placeholder="hh:mm"
          aria-invalid={invalid}
          aria-describedby={invalid ? 'reminder-time-error' : undefined}
          value={draft ?? time}
          onInput={(e) => setDraft(e.currentTarget.value)}
          onBlur={take}
          onKeyDown={(e) => {
            if (e.key === 'Enter') take();
          }}
        />
      </label>
      {invalid && (
        <p id="reminder-time-error" class="error-text" role="alert">
          {TIME_FORMAT_ERROR}
        </p>
      )}
    </section>
  );
}
