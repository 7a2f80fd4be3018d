// Start-up: load the stored document, add the example data on a first start, apply the theme and
// show the application. A document that cannot be read is never replaced: the page shows the
// failure and nothing is saved, so the file on disk stays as it was.
import { defaultDocument, type VelmoraDocument } from '../document/document';
import { normalizeDocument } from '../document/normalize';
import { documentChannel, hostDataInstalled, hostGetLockFailure } from '../host/bridge';
import { checkWritable } from './writable';
import { primeAfterFirstPaint } from './prime-host';
import { errorText, reportError, showError } from '../feedback';
import { buildExamples } from '../document/examples';
import { watchOutsideChanges } from './outside-change';
import { apply, getDocument } from '../changes/store';
import { startProgramStore } from './program-store';

export const LOAD_FAILURE_PREFIX = 'Impossible de charger les données : ';

// Runs the start-up sequence; `renderRoot` receives the element with ID "root" once the document
// is ready. Resolves to false when the start-up failed and the failure page is shown: the failure's
// text alone, or what `showFailure` makes of it.
export async function boot(
  renderRoot: (container: HTMLElement) => void,
  showFailure: (message: string) => void = (message) => (document.body.textContent = message),
): Promise<boolean> {
  try {
    performance.mark('velmora:boot');
    const text = await documentChannel.load();
    performance.mark('velmora:loaded');
    const stored = text ? readDocument(text) : undefined;
    startProgramStore(stored ?? defaultDocument, stored);
    // A page started again (reloaded, or after a crash) takes what the host offered: its saves replace that.
    hostDataInstalled().catch(reportError);
    if (!getDocument().settings.examplesSeeded) seedExamples();
  } catch (failure) {
    console.error(failure);
    showFailure(LOAD_FAILURE_PREFIX + errorText(failure));
    return false;
  }
  document.documentElement.setAttribute('data-theme', getDocument().settings.theme);
  renderRoot(rootElement());
  performance.mark('velmora:rendered');
  startSaving();
  tellLockFailure();
  return true;
}

// What saving needs once the first view is up: the host's notices of outside changes, and the host primed
// with the base of the first save.
function startSaving(): void {
  watchOutsideChanges();
  primeAfterFirstPaint(getDocument);
}

// Without the data folder's lock another program could write there at the same time: the user must know.
function tellLockFailure(): void {
  hostGetLockFailure().then((text) => text !== null && showError(text), reportError);
}

// The marks (velmora:…) time the start-up's steps for the start-up benchmark.
function readDocument(text: string): VelmoraDocument {
  const parsed: unknown = JSON.parse(text);
  performance.mark('velmora:parsed');
  const loaded = normalizeDocument(parsed);
  performance.mark('velmora:normalized');
  checkWritable(loaded);
  performance.mark('velmora:checked');
  return loaded;
}

function rootElement(): HTMLElement {
  const existing = document.getElementById('root');
  if (existing) return existing;
  const created = document.createElement('div');
  created.id = 'root';
  document.body.appendChild(created);
  return created;
}

// Adds the example data once; no history entry (it cannot be undone), and no view draws yet.
export function seedExamples(): void {
  const before = getDocument();
  const examples = buildExamples(
    before.tasks.map((task) => task.id),
    before.groups,
  );
  apply(withExamples(before, examples.tasks, examples.groups), 'start');
}

function withExamples(
  document: VelmoraDocument,
  tasks: VelmoraDocument['tasks'],
  groups: VelmoraDocument['groups'],
): VelmoraDocument {
  const shift = document.tasks.length;
  return {
    ...document,
    groups: [...document.groups, ...groups],
    tasks: [
      ...document.tasks,
      ...tasks.map((task) => (task.parentId === null ? { ...task, order: task.order + shift } : task)),
    ],
    settings: { ...document.settings, examplesSeeded: true },
  };
}
