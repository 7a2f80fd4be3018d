// The two hooks through which the core reports failures and confirmations. The application root
// installs its own when it is first shown; until then errors go to the console and toasts are dropped.

// A button on a toast, and what it does.
export interface FeedbackAction {
  label: string;
  run: () => void;
}

// An error, with the path of what it is about when there is one: the user may want to go there by hand.
export type ErrorHook = (text: string, path?: string) => void;
export type ToastHook = (message: string, undoable: boolean, action?: FeedbackAction) => void;

let errorHook: ErrorHook = (text) => console.error(text);
let toastHook: ToastHook = () => {};

export function setErrorHook(hook: ErrorHook): void {
  errorHook = hook;
}

export function setToastHook(hook: ToastHook): void {
  toastHook = hook;
}

export function showError(text: string, path?: string): void {
  try {
    errorHook(text, path);
  } catch (failure) {
    console.error(text, failure);
  }
}

export function showToast(message: string, undoable: boolean, action?: FeedbackAction): void {
  try {
    toastHook(message, undoable, action);
  } catch (failure) {
    console.error(failure);
  }
}

// Host errors arrive as French texts and are shown as they are; an Error shows as "Name: message".
export function errorText(failure: unknown): string {
  if (typeof failure === 'string') return failure;
  if (failure instanceof Error) return String(failure);
  try {
    return String(failure);
  } catch {
    return Object.prototype.toString.call(failure);
  }
}

export function reportError(failure: unknown): void {
  showError(errorText(failure));
}
