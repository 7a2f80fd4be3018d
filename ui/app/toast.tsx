// The window's one toast and its hook.
import { useCallback, useEffect, useState } from 'preact/hooks';

import type { FeedbackAction } from '../core/feedback';
import { Quoted } from '../widgets';

export type ToastAction = FeedbackAction;

export interface ToastState {
  msg: string;
  error: boolean;
  action?: ToastAction;
  detail?: string; // a path shown on a line of its own, selectable as a whole
  serial: number; // a new toast, even with the same text, restarts the timer
}

export const TOAST_WITH_ACTION_MS = 8000;
export const TOAST_PLAIN_MS = 5000;
export const UNDO_LABEL = 'Annuler';

let serial = 0;

// The one toast of the window: showing one replaces the current one.
export function useToast() {
  const [toast, setToast] = useState<ToastState | null>(null);
  const show = useCallback((msg: string, options: { error?: boolean; action?: ToastAction; detail?: string } = {}) => {
    const { error = false, detail } = options;
    setToast({ msg, error, action: error ? undefined : options.action, detail, serial: ++serial });
  }, []);
  const close = useCallback(() => setToast(null), []);

  useEffect(() => {
    if (!toast) return;
    // A path to select and copy by hand needs as long as an action does.
    const timer = setTimeout(close, toast.action || toast.detail ? TOAST_WITH_ACTION_MS : TOAST_PLAIN_MS);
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
    <div class={`toast${toast.error ? ' error' : ''}${toast.detail ? ' with-detail' : ''}`} role="status">
      <span>
        <Quoted text={toast.msg} />
      </span>
      {toast.detail && <code class="toast-detail">{toast.detail}</code>}
      {action && (
        <button type="button" class="toast-action" onClick={runAction}>
          {action.label}
        </button>
      )}
      <button type="button" class="toast-close" title="Fermer" onClick={onClose}>
        ×
      </button>
    </div>
  );
}
