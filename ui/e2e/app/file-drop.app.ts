// Files dragged onto the window from another program: the page may see the drag, but the view never
// leaves the page for the file.
import { execFileSync, spawn, type ChildProcess } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';
import { shownWindows, sleep, windowGeometry } from './program';

let app: App;
let source: ChildProcess | undefined;
let folder: string;

beforeAll(async () => {
  folder = await mkdtemp(join(tmpdir(), 'velmora-drop-'));
  app = await startApp();
});

afterAll(async () => {
  source?.kill();
  await closeAllApps();
  await rm(folder, { recursive: true, force: true });
});

// A window at the display's top left corner offering `file` for drag and drop (file-drag-source.py).
async function offerFile(file: string): Promise<void> {
  const script = fileURLToPath(new URL('./file-drag-source.py', import.meta.url));
  source = spawn('/usr/bin/python3', [script, file], { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((ready) => source!.stdout!.once('data', ready));
}

async function dragFromSourceTo(x: number, y: number): Promise<void> {
  const pointer = (...args: number[] | string[]) => execFileSync('xdotool', args.map(String));
  pointer('mousemove', '50', '30');
  await sleep(200);
  pointer('mousedown', '1');
  for (let step = 1; step <= 10; step += 1) {
    pointer('mousemove', String(50 + ((x - 50) * step) / 10), String(30 + ((y - 30) * step) / 10));
    await sleep(50);
  }
  await sleep(300);
  pointer('mousemove', String(x + 1), String(y + 1));
  await sleep(300);
  pointer('mouseup', '1');
  await sleep(1_500);
}

test('a file dropped on the window leaves the page where it was, with its state', async () => {
  const file = join(folder, 'note.txt');
  await writeFile(file, 'bonjour');
  await app.execute(`
    window.velmoraMarker = 'kept';
    window.velmoraDragEvents = 0;
    document.addEventListener('dragenter', () => velmoraDragEvents++, true);`);
  await offerFile(file);
  const [id] = await shownWindows();
  const window = await windowGeometry(id);
  await dragFromSourceTo(window.x + window.width / 2, window.y + window.height / 2);

  const page = await app.execute<unknown[]>(
    'return [location.href, window.velmoraMarker, window.velmoraDragEvents > 0];',
  );
  expect(page).toEqual(['velmora://app/index.html', 'kept', true]);
});
