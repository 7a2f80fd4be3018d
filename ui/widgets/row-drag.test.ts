// Tests of dragging rows to reorder them.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { defaultSettings, type Task, type VelmoraDocument } from '../core/document/document';
import { commit, getDocument } from '../core/changes/store';
import { makeTask } from '../core/test-fixtures';
import { dropClassFor, rowDragProps, siblingReorder, type DropIndicator } from './row-drag';

const installForTest = (doc: VelmoraDocument) => commit(() => doc);
const task = (id: string, parentId: string | null, order: number, extra: Partial<Task> = {}): Task =>
  makeTask(id, parentId, {
    title: id,
    order,
    createdAt: `2026-01-01T00:00:0${order}.000Z`,
    updatedAt: '2026-01-01T00:00:00.000Z',
    ...extra,
  });
const doc = (tasks: Task[]): VelmoraDocument => ({
  version: 1,
  tasks,
  groups: [],
  settings: { ...defaultSettings, examplesSeeded: true },
});

// A row 40 px high at y 100, and a list indicator kept in a variable.
function harness(id: string) {
  let indicator: DropIndicator | null = null;
  const onDrop = vi.fn();
  const row = {
    getBoundingClientRect: () => ({ top: 100, height: 40 }),
    contains: (n: unknown) => n === inside,
  } as unknown as Element;
  const inside = {} as Node;
  const props = rowDragProps(
    id,
    (update) => {
      indicator = update(indicator);
    },
    onDrop,
  );
  const data = new Map<string, string>();
  const event = (clientY: number, extra: object = {}) =>
    ({
      clientY,
      currentTarget: row,
      preventDefault: vi.fn(),
      stopPropagation: vi.fn(),
      dataTransfer: {
        setData: (k: string, v: string) => data.set(k, v),
        getData: (k: string) => data.get(k) ?? '',
        effectAllowed: '',
      },
      ...extra,
    }) as unknown as DragEvent;
  return {
    props,
    onDrop,
    data,
    event,
    inside,
    get indicator() {
      return indicator;
    },
    set indicator(v) {
      indicator = v;
    },
  };
}

describe('row drag controller', () => {
  it.each([
    [101, false],
    [120, false],
    [121, true],
    [139, true],
  ])('pointer at y %i shows the line after=%s', (y, after) => {
    const h = harness('B');
    h.props.onDragOver!(h.event(y));
    expect(h.indicator).toEqual({ id: 'B', after });
    expect(dropClassFor(h.indicator, 'B')).toBe(after ? ' drop-after' : ' drop-before');
    expect(dropClassFor(h.indicator, 'C')).toBe('');
  });

  it('starts a drag with the id as plain text and drops it with the position', () => {
    const h = harness('B');
    const start = h.event(0);
    h.props.onDragStart!(start);
    expect(h.data.get('text/plain')).toBe('B');
    h.data.set('text/plain', 'A');
    const drop = h.event(130);
    h.props.onDrop!(drop);
    expect(h.onDrop).toHaveBeenCalledWith('A', 'B', true);
    expect(drop.stopPropagation).toHaveBeenCalled();
    expect(h.indicator).toBeNull();
  });

  it.each([
    ['its own id', 'B'],
    ['no text', ''],
  ])('ignores a drop carrying %s', (_name, text) => {
    const h = harness('B');
    h.indicator = { id: 'B', after: false };
    h.data.set('text/plain', text);
    h.props.onDrop!(h.event(110));
    expect(h.onDrop).not.toHaveBeenCalled();
    expect(h.indicator).toBeNull();
  });

  it('clears its own line when the pointer leaves the row, not when it moves inside or elsewhere', () => {
    const h = harness('B');
    h.indicator = { id: 'B', after: true };
    h.props.onDragLeave!(h.event(0, { relatedTarget: h.inside }));
    expect(h.indicator).toEqual({ id: 'B', after: true });
    h.props.onDragLeave!(h.event(0, { relatedTarget: null }));
    expect(h.indicator).toBeNull();
    h.indicator = { id: 'C', after: true };
    h.props.onDragLeave!(h.event(0, { relatedTarget: null }));
    expect(h.indicator).toEqual({ id: 'C', after: true });
  });
});

describe('sibling reorder', () => {
  beforeEach(() =>
    installForTest(
      doc([
        task('A', null, 0),
        task('B', null, 1),
        task('C', null, 2),
        task('Z', null, 3, { archived: true }),
        task('A1', 'A', 0),
        task('A2', 'A', 1),
        task('B1', 'B', 0),
      ]),
    ),
  );
  const orders = () => Object.fromEntries(getDocument().tasks.map((t) => [t.id, t.order]));

  it.each([
    ['A after C', 'A', 'C', true, { B: 0, C: 1, A: 2, Z: 3 }],
    ['C before A', 'C', 'A', false, { C: 0, A: 1, B: 2, Z: 3 }],
    ['Z (archived) before B', 'Z', 'B', false, { A: 0, Z: 1, B: 2, C: 3 }],
    ['A2 before A1', 'A2', 'A1', false, { A2: 0, A1: 1 }],
  ])('%s', (_name, dragged, target, after, expected) => {
    expect(siblingReorder(dragged, target, after)).toBe(true);
    expect(orders()).toMatchObject(expected);
  });

  it.each([
    ['another parent', 'A1', 'B1'],
    ['its own parent', 'A1', 'A'],
    ['an unknown id', 'XX', 'A'],
    ['itself', 'A', 'A'],
  ])('refuses %s and changes nothing', (_name, dragged, target) => {
    const before = getDocument();
    expect(siblingReorder(dragged, target, true)).toBe(false);
    expect(getDocument()).toBe(before);
  });
});
