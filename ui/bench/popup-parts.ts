// The program benchmark's popups: the details panel's end-date calendar opened (first on each task's
// panel, then again after Escape) and a day chosen in it, and the journal's "En cours" menu opened and
// closed. Each opening is timed from the press on its button, the choice and the closing from the press or
// key that ends it; the chosen day is a change and is saved.
import type { Target, Timing } from './program-targets';

export interface PopupBench {
  // Runs a change `rounds` times, each time waiting for "data.json" to be renamed in place.
  changes(rounds: number, act: (i: number) => Promise<Timing>): Promise<{ timings: Timing[]; disk: number[] }>;
  putTimings(label: string, samples: Timing[]): void;
  quiet(): Promise<void>;
}

const endDateButton = `document.querySelector('[aria-label="Date de fin : choisir dans le calendrier"]')`;
// The task's details, with the end date's button brought into sight: a calendar whose field is out of
// sight closes at once.
const openDetails = `
  document.querySelectorAll('.issue-table tbody tr[data-task-id]')[arguments[0]].click();
  return new Promise((done) => requestAnimationFrame(() => {
    ${endDateButton}.scrollIntoView({ block: 'center' });
    done();
  }));`;
const openCalendar = `${endDateButton}.click();`;
// The open calendar's last day of the month, or the one before when it is the chosen one: later than the
// start date, so the day is taken and saved, whatever the task's dates.
const markDay = `
  const days = [...document.querySelectorAll('.calendar[role="dialog"] .calendar-day')];
  const day = days.at(-1).classList.contains('chosen') ? days.at(-2) : days.at(-1);
  day.setAttribute('data-bench-day', '');`;
const closeCalendar = `document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));`;
const chooseDay = `
  const day = document.querySelector('[data-bench-day]');
  day.removeAttribute('data-bench-day');
  day.click();`;
const showSessions = `[...document.querySelectorAll('.nav-item')].find((e) => e.textContent.includes('Sessions')).click();`;
const showTasks = `[...document.querySelectorAll('.nav-item')].find((e) => e.textContent.includes('Tâches')).click();`;
const toggleMenu = `[...document.querySelectorAll('.sessions-page .menu-anchor > button')].find((e) => e.textContent.includes('En cours')).click();`;

export async function measurePopups(target: Target, bench: PopupBench, rounds: number): Promise<number[]> {
  const calendar = { opened: [] as Timing[], closed: [] as Timing[], again: [] as Timing[] };
  const days = await bench.changes(rounds, async (i) => {
    await target.evaluate(openDetails, (i * 7) % 30);
    await bench.quiet();
    calendar.opened.push(await target.timed(openCalendar));
    await bench.quiet();
    calendar.closed.push(await target.timed(closeCalendar));
    await bench.quiet();
    calendar.again.push(await target.timed(openCalendar));
    await target.evaluate(markDay);
    await bench.quiet();
    return target.timed(chooseDay);
  });
  bench.putTimings('calendar opened', calendar.opened);
  bench.putTimings('calendar closed (Escape)', calendar.closed);
  bench.putTimings('calendar opened again', calendar.again);
  bench.putTimings('calendar day chosen', days.timings);

  await target.evaluate(showSessions);
  await bench.quiet();
  const menuOpened: Timing[] = [];
  const menuClosed: Timing[] = [];
  for (let i = 0; i < rounds; i++) {
    menuOpened.push(await target.timed(toggleMenu));
    await bench.quiet();
    menuClosed.push(await target.timed(toggleMenu));
    await bench.quiet();
  }
  bench.putTimings('"En cours" menu opened', menuOpened);
  bench.putTimings('"En cours" menu closed', menuClosed);
  await target.evaluate(showTasks);
  await bench.quiet();
  return days.disk;
}
