// What the program waits for when asked to quit (host/shell/saves_wait.cpp): the saves of every change made
// so far. A change is saved after the frame that shows it, and some changes are themselves made after their
// frame (a view chosen is written once it is drawn), so the wait starts after one more frame.
import { afterPaint } from '../scheduler';
import { savesSettled } from './save-chain';

// A hidden window draws no frames: the program closing its window hides it first.
const FRAME_WAIT_MS = 100;

type QuitWait = { velmoraSavesDone?: () => Promise<void> };

// Offers the wait to the program; gives the function that takes it back.
export function answerQuitRequests(): () => void {
  const page = globalThis as QuitWait;
  page.velmoraSavesDone = () => new Promise<void>((resolve) => afterPaint(resolve, FRAME_WAIT_MS)).then(savesSettled);
  return () => delete page.velmoraSavesDone;
}
