// Cost of a change at scale: commit (history, notification) plus the serialisation of the whole
// document, and the memory that 100 history entries hold. Prints figures; asserts nothing.
// Run from ui/: node --expose-gc node_modules/.bin/vite-node bench/core-bench.ts
export {};

// A host that keeps each document's pieces as the base of the next, as the program's host does, without
// writing them.
let base: unknown[] = [];
let id = 0;
globalThis.velmoraHost = {
  invoke: () => Promise.resolve(null),
  loadDocument: () => Promise.resolve(null),
  saveChanges: (parts) => {
    base = parts.map((part) => (typeof part === 'number' ? base[part] : part));
    return Promise.resolve({ value: null, document: ++id });
  },
};

const { getDocument, commit } = await import('../core/changes/store');
const { startProgramStore } = await import('../core/saving/program-store');
const { actions } = await import('../core/actions');
const { savesSettled } = await import('../core/saving/save-chain');
const { serializeDocument } = await import('../core/saving/serialize');
const { normalizeDocument } = await import('../core/document/normalize');
const { makeDocument, makeTask, makeSession } = await import('../core/test-fixtures');
const { taskIndex } = await import('../core/derived/task-index');
type Task = import('../core/document/document').Task;

const collect: () => void = (globalThis as { gc?: () => void }).gc ?? (() => {});
const heap = () => (collect(), collect(), process.memoryUsage().heapUsed);
const mb = (bytes: number) => `${(bytes / 1048576).toFixed(1)} MB`;
const ms = (value: number) => `${value.toFixed(2)} ms`;

// Ten-task trees: a top-level task with nine sub-tasks, three sessions naming them.
function buildTasks(count: number): Task[] {
  const tasks: Task[] = [];
  for (let i = 0; tasks.length < count; i++) {
    const top = `T${i.toString(16).toUpperCase().padStart(5, '0')}`;
    const children = Array.from({ length: 9 }, (_, c) => `${top}${c}`);
    tasks.push(
      makeTask(top, null, {
        order: i,
        description: 'Description de la tâche, avec quelques mots en français.',
        sessions: [0, 1, 2].map((s) =>
          makeSession(
            `${top}-s${s}`,
            `2025-01-0${s + 1}T09:00:00.000Z`,
            ['Point général'],
            [[children[s], ['Point réalisé', 'Autre point']]],
          ),
        ),
      }),
    );
    children.forEach((id, c) => tasks.push(makeTask(id, top, { order: c })));
  }
  return tasks.slice(0, count);
}

async function measure(count: number) {
  while (actions.undo()); // the last run's history goes to the redo stack, which the first change below empties
  startProgramStore(makeDocument(buildTasks(count)));
  const full = performance.now();
  const text = JSON.stringify(getDocument(), null, 2);
  const fullMs = performance.now() - full;
  startProgramStore(makeDocument([]));
  const empty = heap();
  const loadStart = performance.now();
  startProgramStore(normalizeDocument(JSON.parse(text)));
  const loadMs = performance.now() - loadStart;
  const documentHeap = heap() - empty; // the loaded document's own records and texts
  serializeDocument(getDocument()); // fills the per-task fragments, as the start-up save does
  taskIndex(getDocument().tasks); // the views' index, as the first drawing builds it
  await savesSettled();

  const ids = getDocument().tasks.map((t) => t.id);
  actions.updateTask(ids[0], { title: 'Premier titre' });
  taskIndex(getDocument().tasks);
  await savesSettled();
  const before = heap();
  const changes = 100;
  let busy = 0;
  for (let i = 0; i < changes; i++) {
    const start = performance.now();
    actions.updateTask(ids[(i * 7919) % ids.length], { title: `Titre ${i}` });
    taskIndex(getDocument().tasks); // what the views derive from each new array
    busy += performance.now() - start;
    await savesSettled(); // as in use: the host has taken each save before the next change
  }
  const perChange = busy / changes;
  const serialiseStart = performance.now();
  serializeDocument(getDocument());
  const serialiseMs = performance.now() - serialiseStart;
  const held = heap() - before;

  const reorderStart = performance.now();
  actions.reorder(ids.filter((_, i) => i % 10 === 0).reverse());
  const reorderMs = performance.now() - reorderStart;
  await savesSettled();
  const undoStart = performance.now();
  actions.undo();
  const undoMs = performance.now() - undoStart;
  commit((d) => d);
  await savesSettled();

  // A repeating top-level task with its nine sub-tasks finished: the next occurrence and its sub-tree.
  const rounds = 10;
  let finishing = 0;
  for (let i = 0; i < rounds; i++) {
    const id = ids[(i * 7919) % ids.length];
    actions.updateTask(id, { status: 'todo', repeat: { every: 1, unit: 'week' } });
    await savesSettled();
    const start = performance.now();
    actions.setStatus(id, 'done');
    finishing += performance.now() - start;
    await savesSettled();
    actions.undo();
    actions.undo();
    await savesSettled();
  }
  const finishMs = finishing / rounds;

  console.log(
    `${String(count).padStart(6)} tasks (${mb(text.length)} text): change ${ms(perChange)} (of which serialise ${ms(serialiseMs)})` +
      ` | full JSON.stringify ${ms(fullMs)} | load (parse + normalise) ${ms(loadMs)} | reorder of all top-level ${ms(reorderMs)} | its undo ${ms(undoMs)}` +
      ` | finishing a repeating task ${ms(finishMs)}` +
      ` | 100 history entries hold ${mb(held)} (the document itself ${mb(documentHeap)}, ${((held / documentHeap) * 100).toFixed(0)} %)`,
  );
}

for (const count of [1_000, 10_000, 50_000]) await measure(count);
