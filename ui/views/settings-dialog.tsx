
// Placeholder: replaced by the real component.
export function SettingsDialog(_props: { onClose: () => void }) {
  return null;
}
