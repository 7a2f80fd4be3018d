// A document file the program cannot read is never replaced: the page shows why, and "data.json"
// stays byte for byte as it was, however much the user clicks and types on that page.
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { App, closeAllApps } from '../harness/webdriver';

afterAll(closeAllApps);

const prefix = 'Impossible de charger les données : ';
const nested = (depth: number) => '['.repeat(depth) + ']'.repeat(depth);

const cases: { name: string; files: Record<string, string | Uint8Array>; reason: RegExp }[] = [
  {
    name: 'text that is not JSON',
    files: { 'data.json': '{"version": 1, "tasks": [ tronqué' },
    reason: /^SyntaxError/,
  },
  {
    name: 'bytes that are not UTF-8',
    files: { 'data.json': Buffer.from('{"version":1,"tasks":[{"id":"A1B2C3","title":"caf\xe9 \xff"}]}', 'latin1') },
    reason: /^stream did not contain valid UTF-8$/,
  },
  {
    name: 'a folder named data.json',
    files: { 'data.json/notes.txt': 'à garder' },
    reason: /^Is a directory \(os error 21\)$/,
  },
  {
    name: 'a document nested too deep to be written back',
    files: {
      'data.json': `{"version":1,"tasks":[{"id":"A1B2C3","title":"t","notes":${nested(100_000)}}],"settings":{"examplesSeeded":true}}`,
    },
    reason: /RangeError/,
  },
];

async function snapshot(app: App): Promise<Buffer | 'folder'> {
  const path = join(app.dataDir, 'data.json');
  return readFile(path).catch(() => 'folder' as const);
}

// Clicks all over the page and presses the program's shortcuts and a few ordinary keys.
async function clickAround(app: App): Promise<void> {
  for (const css of ['body', 'html']) await app.click(css).catch(() => undefined);
  await app.keys('\uE009z\uE000').catch(() => undefined); // Ctrl+Z
  await app.keys('\uE009y\uE000').catch(() => undefined); // Ctrl+Y
  await app.keys('\uE009n\uE000').catch(() => undefined); // Ctrl+N
  await app.keys('\uE00C\uE007\uE004 a').catch(() => undefined); // Escape, Enter, Tab, text
  await app.execute('document.body.dispatchEvent(new MouseEvent("dblclick", { bubbles: true }));');
  await new Promise((resolve) => setTimeout(resolve, 1000));
}

describe('start-up with a data file that cannot be read', () => {
  it.each(cases)('$name: shows the reason and leaves the file as it was', async ({ files, reason }) => {
    const app = await App.start({ files });
    const before = await snapshot(app);
    await app.waitFor(`document.body.textContent.startsWith(${JSON.stringify(prefix)})`, { timeoutMs: 20_000 });
    const shown = await app.execute<string>('return document.body.textContent;');
    expect(shown.slice(prefix.length)).toMatch(reason);
    expect(await app.execute<number>('return document.querySelectorAll("#root").length;')).toBe(0);

    await clickAround(app);
    const after = await snapshot(app);
    if (before === 'folder') {
      expect(after).toBe('folder');
      expect(await readFile(join(app.dataDir, 'data.json', 'notes.txt'), 'utf8')).toBe('à garder');
    } else {
      expect(after).toEqual(before);
    }
    expect(existsSync(join(app.dataDir, 'data.json.tmp'))).toBe(false);
    await app.close();
  });
});
