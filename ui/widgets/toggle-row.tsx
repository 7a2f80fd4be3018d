// A labelled switch.
export interface ToggleRowProps {
  label: string;
  hint?: string;
  checked: boolean;
  onChange: (checked: boolean) => void;
}

// A labelled switch; the whole row flips it. It shows what the caller passes and keeps nothing.
export function ToggleRow({ label, hint, checked, onChange }: ToggleRowProps) {
  return (
    <label class="toggle-row">
      <span class="toggle-text">
        <span>{label}</span>
        {hint && <span class="muted small">{hint}</span>}
      </span>
      <input
        type="checkbox"
        class="toggle"
        checked={checked}
        onChange={(e) => {
          const next = e.currentTarget.checked;
          e.currentTarget.checked = checked; // the caller decides what is shown
          onChange(next);
        }}
      />
    </label>
  );
}
