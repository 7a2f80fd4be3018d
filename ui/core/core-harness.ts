// Loads a fresh copy of the core (one store per page) against the fake host, with the hooks
// recording what the user would see.
import { vi } from 'vitest';
import type { VelmoraDocument } from './document/document';
import type { FeedbackAction } from './feedback';

let previousSaves: () => Promise<void> = async () => {};

// Waits for the saves of the core made last: they go after the change, and must not land in the next test's record.
export const settlePreviousCore = () => previousSaves();

export async function freshCore(document?: VelmoraDocument) {
  await previousSaves();
  vi.resetModules();
  const store = await import('./changes/store');
  const feedback = await import('./feedback');
  const { actions } = await import('./actions');
  const { savesSettled } = await import('./saving/save-chain');
  const { startProgramStore } = await import('./saving/program-store');
  const { defaultDocument } = await import('./document/document');
  previousSaves = savesSettled;
  const errors: string[] = [];
  const toasts: [string, boolean][] = [];
  const toastActions: FeedbackAction[] = [];
  feedback.setErrorHook((text) => errors.push(text));
  feedback.setToastHook((message, undoable, action) => {
    toasts.push([message, undoable]);
    if (action) toastActions.push(action);
  });
  startProgramStore(document ?? defaultDocument);
  const task = (id: string) => store.getDocument().tasks.find((t) => t.id === id)!;
  return { store, actions, savesSettled, errors, toasts, toastActions, task };
}
