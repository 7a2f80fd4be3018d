// The window's one toast and its hook.
import { useCallback, useEffect, useState } from 'preact/hooks';

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface ToastState {
  msg: string;
  error: boolean;
  action?: ToastAction;
  serial: number; // a new toast, even with the same text, restarts the timer
}

export const TOAST_WITH_ACTION_MS = 8000;
export const TOAST_PLAIN_MS = 5000;
export const UNDO_LABEL = 'Annuler';

let serial = 0;

/** The one toast of the window: showing one replaces the current one. */
export function useToast() {
  const [toast, setToast] = useState<ToastState | null>(null);
  const show = useCallback((msg: string, options: { error?: boolean; action?: ToastAction } = {}) => {
    setToast({ msg, error: options.error ?? false, action: options.error ? undefined : options.action, serial: ++serial });
  }, []);
  const close = useCallback(() => setToast(null), []);

  useEffect(() => {
    if (!toast) return;
    const timer = setTimeout(close, toast.action ? TOAST_WITH_ACTION_MS : TOAST_PLAIN_MS);
    return () => clearTimeout(timer);
  }, [toast, close]);

  return { toast, show, close };
}

export function Toast({ toast, onClose }: { toast: ToastState; onClose: () => void }) {
  const { action } = toast;
  const runAction = () => {
    action!.run();
    // The undo operation puts its own toast in this one's place.
    if (action!.label !== UNDO_LABEL) onClose();
  };
  return (
    <div class={toast.error ? 'toast error' : 'toast'} role="status">
      <span>{toast.msg}</span>
      {action && <button type="button" class="toast-action" onClick={runAction}>{action.label}</button>}
      <button type="button" class="toast-close" title="Fermer" onClick={onClose}>×</button>
    </div>
  );
}
