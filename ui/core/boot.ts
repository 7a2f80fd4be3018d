// Start-up: load the stored document, add the example data on a first start, apply the theme and
// show the application. A document that cannot be read is never replaced: the page shows the
// failure and nothing is saved, so the file on disk stays as it was.
import type { VelmoraDocument } from './document';
import { normalizeDocument } from './normalize';
import { hostLoadData } from './bridge';
import { serializeDocumentPieces } from './serialize';
import { errorText } from './feedback';
import { buildExamples } from './examples';
import { watchOutsideChanges } from './outside-change';
import { createTaskFolders, getDocument, installDocument, queueSave } from './store';

export const LOAD_FAILURE_PREFIX = 'Impossible de charger les données : ';

// Runs the start-up sequence; `renderRoot` receives the element with ID "root" once the document
// is ready. Resolves to false when the start-up failed and the failure page is shown.
export async function boot(renderRoot: (container: HTMLElement) => void): Promise<boolean> {
  try {
    const text = await hostLoadData();
    if (text) installDocument(writable(normalizeDocument(JSON.parse(text))), true);
    if (!getDocument().settings.examplesSeeded) seedExamples();
  } catch (failure) {
    console.error(failure);
    document.body.textContent = LOAD_FAILURE_PREFIX + errorText(failure);
    return false;
  }
  document.documentElement.setAttribute('data-theme', getDocument().settings.theme);
  renderRoot(rootElement());
  watchOutsideChanges();
  return true;
}

// A document whose text cannot be made again (members nested too deep for the serialiser) would
// load, but none of its changes could ever be saved: it is refused like one that cannot be read.
function writable(loaded: VelmoraDocument): VelmoraDocument {
  serializeDocumentPieces(loaded);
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

// Adds the example data once; no history entry (it cannot be undone) and no subscriber exists yet.
export function seedExamples(): void {
  const before = getDocument();
  const examples = buildExamples(
    before.tasks.map((task) => task.id),
    before.groups,
  );
  installDocument(withExamples(before, examples.tasks, examples.groups));
  void queueSave();
  createTaskFolders(examples.tasks.map((task) => task.id));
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
