// Saves reach the host one at a time, in the order of the changes. A change only asks for a save: the
// text is made and sent after the frame that shows the change, so the change appears first. While a
// save is on its way, later changes wait as one pending save, which takes the newest document when it
// goes: the file only ever holds a document that existed, and the last save always holds the latest
// one. A failed save is reported, not retried: the next change saves the whole document again.
import { hostSaveData } from './bridge';
import { reportError } from './feedback';

// A hidden window draws no frames, yet its changes (the example data of a start in the tray) must be saved.
const frameWait = 100;

let newest: (() => string | readonly string[]) | null = null; // makes the text of the newest document not yet sent
let scheduled = false;
let sending = false;
let idle: (() => void)[] = [];

// Asks for a save of the document `text` makes; settles once that document, or a newer one, is written.
export function requestSave(text: () => string | readonly string[]): Promise<void> {
  newest = text;
  if (!scheduled && !sending) {
    scheduled = true;
    afterNextFrame(send);
  }
  return savesSettled();
}

// Settles once every save asked for so far has finished.
export function savesSettled(): Promise<void> {
  if (!scheduled && !sending && newest === null) return Promise.resolve();
  return new Promise((resolve) => idle.push(resolve));
}

function send(): void {
  scheduled = false;
  const make = newest;
  newest = null;
  if (make === null) return settle();
  let text: string | readonly string[];
  try {
    text = make();
  } catch (failure) {
    reportError(failure);
    return send();
  }
  sending = true;
  hostSaveData(text)
    .then(undefined, reportError)
    .then(() => {
      sending = false;
      if (newest === null) return settle();
      scheduled = true;
      afterNextFrame(send);
    });
}

function settle(): void {
  const waiting = idle;
  idle = [];
  waiting.forEach((resolve) => resolve());
}

function afterNextFrame(run: () => void): void {
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    run();
  };
  if (typeof requestAnimationFrame !== 'function') {
    setTimeout(once, 0);
    return;
  }
  requestAnimationFrame(() => setTimeout(once, 0));
  setTimeout(once, frameWait);
}
