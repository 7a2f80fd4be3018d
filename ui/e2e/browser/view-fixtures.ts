// Documents and gestures shared by the browser tests of the board, groups, timeline and dialogs.
import type { Locator, Page } from 'playwright-core';
import { defaultSettings } from '../../core/document/document';
import { makeTask } from '../../core/test-fixtures';

export interface FixtureTask {
  id: string;
  title: string;
  parentId?: string | null;
  status?: 'todo' | 'inprogress' | 'done';
  groupId?: string | null;
  order?: number;
  startDate?: string | null;
  endDate?: string | null;
  archived?: boolean;
  importance?: number;
  repeat?: { every: number; unit: 'day' | 'week' | 'month' | 'year' } | null;
}

// A stored document holding the given tasks and groups, opened on the given view.
export function fixtureDocument(
  tasks: FixtureTask[],
  groups: { id: string; name: string; color: string }[] = [],
  lastView = 'board',
  theme = 'light',
) {
  return {
    version: 1,
    groups,
    settings: { ...defaultSettings, lastView, theme, examplesSeeded: true },
    tasks: tasks.map((t, i) => ({
      ...makeTask(t.id, null, {
        order: i,
        createdAt: `2025-01-01T08:00:${String(i).padStart(2, '0')}.000Z`,
        updatedAt: '2025-01-01T08:00:00.000Z',
      }),
      ...t,
    })),
  };
}

// The local calendar day so many days from today, in the browser's own clock.
export function dayFromToday(offset: number): string {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const p = (n: number) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())}`;
}

// Drags `source` onto `target` with the HTML5 drag events a real drag sends, dropping in the upper or lower
// quarter of the target, or at its centre ("middle", for a column's free space). One DataTransfer serves the
// whole gesture, as in a real drag.
export async function dragOnto(page: Page, source: Locator, target: Locator, where: 'upper' | 'lower' | 'middle') {
  const box = (await target.boundingBox())!;
  const fraction = where === 'upper' ? 0.25 : where === 'lower' ? 0.75 : 0.5;
  const point = { clientX: box.x + box.width / 2, clientY: box.y + box.height * fraction };
  const dataTransfer = await page.evaluateHandle(() => new DataTransfer());
  await source.dispatchEvent('dragstart', { dataTransfer });
  await target.dispatchEvent('dragenter', { dataTransfer, ...point });
  await target.dispatchEvent('dragover', { dataTransfer, ...point });
  await target.dispatchEvent('drop', { dataTransfer, ...point });
  await source.dispatchEvent('dragend', { dataTransfer });
  await dataTransfer.dispose();
}

export async function lastSaved(page: Page) {
  const text = await page.evaluate(() => localStorage.getItem('velmora-data'));
  return JSON.parse(text ?? 'null');
}
