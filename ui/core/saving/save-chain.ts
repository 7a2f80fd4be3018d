// Saves reach the host one at a time, in the order of the changes. A change only asks for a save: the
// text is made and sent after the frame that shows the change, so the change appears first. While a
// save is on its way, later changes wait as one pending save, which takes the newest document when it
// goes: the file only ever holds a document that existed, and the last save always holds the latest
// one. A failed save is reported, not retried: the next change saves the whole document again.
//
// Steps that must sit between two saves (a backup before an import, a look at a data.json another
// program wrote) run before the next save, after the one on its way. Quiet steps (priming the host with
// the base of the next save) run only when no save or step waits, one at a time, each in a task of its
// own: a save asked for meanwhile goes as soon as the quiet step on its way is answered.
import type { SaveNotice } from '../host/host';
import { reportError, showError, showToast } from '../feedback';
import { afterPaint, soon } from '../scheduler';
import { sendDocument } from './sent-document';

export const KEPT_EXTERNAL_MESSAGE =
  'data.json a été modifié hors de Velmora : la version trouvée est gardée dans les sauvegardes.';
export const REWRITTEN_MESSAGE = 'data.json a été supprimé hors de Velmora : il a été réécrit.';

// A hidden window draws no frames, yet its changes (the example data of a start in the tray) must be saved.
const frameWait = 100;

interface PendingSave {
  make: () => readonly string[]; // makes the pieces of the newest document not yet sent
  onSaved?: () => void; // runs once the host has stored it
}

let newest: PendingSave | null = null;
const steps: (() => Promise<void>)[] = [];
const quietSteps: (() => Promise<void>)[] = [];
let scheduled = false;
let sending = false;
let sendingQuietly = false;
let idle: (() => void)[] = [];

// Asks for a save of the document `pieces` makes; settles once that document, or a newer one, is written.
export function requestSave(pieces: () => readonly string[], onSaved?: () => void): Promise<void> {
  newest = { make: pieces, onSaved };
  wake();
  return savesSettled();
}

// Runs `step` after the save on its way and before the next one; settles once all is written.
export function appendStep(step: () => Promise<void>): Promise<void> {
  steps.push(step);
  wake();
  return savesSettled();
}

// Runs `step` once nothing else waits; a save asked for later still goes before the quiet steps after it.
export function appendQuietStep(step: () => Promise<void>): void {
  quietSteps.push(step);
  wake();
}

function wake(): void {
  if (!scheduled && !sending) {
    scheduled = true;
    afterPaint(send, frameWait);
  }
}

function tellNotice(notice: SaveNotice | null): void {
  if (notice?.keptExternal) showToast(KEPT_EXTERNAL_MESSAGE, false);
  if (notice?.rewrittenRemoved) showToast(REWRITTEN_MESSAGE, false);
  if (notice?.backupFailure) showError(notice.backupFailure);
}

// Settles once every save asked for so far has finished (quiet steps are no saves: they are not waited for).
export function savesSettled(): Promise<void> {
  if (newest === null && steps.length === 0 && (!sending || sendingQuietly)) return Promise.resolve();
  return new Promise((resolve) => idle.push(resolve));
}

function send(): void {
  scheduled = false;
  const step = steps.shift();
  if (step) {
    sending = true;
    step()
      .then(undefined, reportError)
      .then(() => {
        sending = false;
        send();
      });
    return;
  }
  const pending = newest;
  newest = null;
  if (pending === null) return sendQuietly();
  const began = performance.now();
  let pieces: readonly string[];
  try {
    pieces = pending.make();
  } catch (failure) {
    reportError(failure);
    return send();
  }
  const made = performance.now();
  sending = true;
  sendDocument(pieces)
    .then((notice) => {
      markSaveSteps(began, made);
      pending.onSaved?.();
      tellNotice(notice);
    }, reportError)
    .then(() => {
      sending = false;
      sendNext();
    });
}

// When the last save began (after its frame), had its pieces made and was answered, for the program
// benchmark (ui/bench/save-breakdown.ts): one mark, replaced by each save.
function markSaveSteps(began: number, made: number): void {
  if (typeof performance.mark !== 'function') return;
  performance.clearMarks('velmora:save-steps');
  performance.mark('velmora:save-steps', { detail: { began, made, answered: performance.now() } });
}

function sendQuietly(): void {
  settle();
  const step = quietSteps.shift();
  if (!step) return;
  sending = true;
  sendingQuietly = true;
  step()
    .then(undefined, reportError)
    .then(() => {
      sending = false;
      sendingQuietly = false;
      sendNext();
    });
}

function sendNext(): void {
  const onlyQuiet = newest === null && steps.length === 0;
  if (onlyQuiet && quietSteps.length === 0) return settle();
  scheduled = true;
  // Quiet steps wait for no frame (there is no change to show first), only for the input that came meanwhile.
  if (onlyQuiet) soon(send);
  else afterPaint(send, frameWait);
}

function settle(): void {
  const waiting = idle;
  idle = [];
  waiting.forEach((resolve) => resolve());
}
