// Which day it is for the views and the reminders. It moves at local midnight by a timer of the page, and also
// whenever it is asked to look again: a hidden page's timers may run late, so the host says when the day has
// changed, and a page coming back into view looks for itself.
import { todayDate } from './dates';

type Listener = () => void;

let day: string | undefined;
const listeners = new Set<Listener>();

export function currentDay(): string {
  return (day ??= todayDate());
}

export function subscribeDay(listener: Listener): () => void {
  const entry = () => listener();
  listeners.add(entry);
  return () => listeners.delete(entry);
}

// Takes the clock's day; the listeners hear of it only when it is another one.
export function refreshDay(): void {
  const next = todayDate();
  if (next === day) return;
  day = next;
  for (const listener of [...listeners]) listener();
}

// One refresh just after each local midnight, for as long as the page lives.
export function startDayClock(): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const schedule = () => {
    const now = new Date();
    const midnight = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1);
    timer = setTimeout(
      () => {
        refreshDay();
        schedule();
      },
      midnight.getTime() - now.getTime() + 500,
    );
  };
  const onVisible = () => document.visibilityState === 'visible' && refreshDay();
  refreshDay();
  schedule();
  document.addEventListener('visibilitychange', onVisible);
  return () => {
    clearTimeout(timer);
    document.removeEventListener('visibilitychange', onVisible);
  };
}
