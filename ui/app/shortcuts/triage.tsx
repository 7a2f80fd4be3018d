// Triage from the keyboard on the focused task of any view: 1, 2, 3 set the status, Maj+1 … Maj+5 the
// importance, F2 renames in place, Suppr asks to delete. Each change is one undo step with its toast.
// The views' roving focus leaves these keys alone, so one listener on the window serves every view.
import { createPortal } from 'preact/compat';
import { useEffect, useLayoutEffect, useRef, useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import { importanceLabels, statusLabels } from '../../core/document/constants';
import type { Task } from '../../core/document/document';
import { showToast } from '../../core/feedback';
import { getDocument } from '../../core/changes/store';
import { completesRepeat } from '../../core/changes/task-actions';
import { descendantIds } from '../../core/document/tree';
import { deleteMessage, deleteTitle } from '../../widgets/task-texts';
import { modalOnScreen } from './shortcuts';
import { ConfirmDialog } from '../../widgets';
import { itemElement, NAV_ATTRIBUTE } from '../../keyboard/roving-focus';
import { triageFor } from './triage-keys';

// Where an item shows its title; the field that renames it goes over it.
const TITLE = '.cell-title, .card-title, .group-row-title, .tl-title, .subtask-title';

// `view`: the items the focus comes back among (a task shows both in a view and in the panel's sub-tasks).
type Pending =
  | { kind: 'rename'; task: Task; box: DOMRect; view: Element; region: Element }
  | { kind: 'delete'; task: Task; view: Element; next: string | null };

// The field goes in the item's own region (the view, the panel), where assistive technology looks for it.
const regionOf = (item: Element) => item.closest('main, aside') ?? document.body;
const viewOf = (item: Element) => item.parentElement?.closest('.content-view, .subtask-list') ?? document.body;

// The task of a focused view item, when the key is aimed at the item itself (not at a control inside it).
function taskAt(target: EventTarget | null): Task | undefined {
  if (!(target instanceof HTMLElement)) return undefined;
  const id = target.getAttribute(NAV_ATTRIBUTE);
  return id === null ? undefined : getDocument().tasks.find((t) => t.id === id);
}

// The item the focus goes to when this one is deleted: the next one of its view, else the one before.
function neighbourOf(item: HTMLElement, view: Element): string | null {
  const items = [...view.querySelectorAll<HTMLElement>(`[${NAV_ATTRIBUTE}]`)];
  const at = items.indexOf(item);
  return (items[at + 1] ?? items[at - 1])?.getAttribute(NAV_ATTRIBUTE) ?? null;
}

function setStatus(task: Task, status: Task['status']) {
  if (task.status === status) return;
  const repeats = completesRepeat(task, { ...task, status }); // the action tells of the next occurrence itself
  actions.setStatus(task.id, status);
  if (!repeats) showToast(`Statut : ${statusLabels[status]}`, true);
}

function setImportance(task: Task, importance: number) {
  if (task.importance === importance) return;
  actions.updateTask(task.id, { importance });
  showToast(`Importance : ${importance} — ${importanceLabels[importance]}`, true);
}

const refocus = (view: Element, id: string | null) => {
  if (id !== null) itemElement(view, id)?.focus({ preventScroll: true });
};

// Listens while no dialog is open; draws the rename field and the delete confirmation.
export function TriageKeys({ dialogOpen }: { dialogOpen: boolean }) {
  const [pending, setPending] = useState<Pending | null>(null);
  const blocked = useRef(dialogOpen);
  blocked.current = dialogOpen || pending !== null;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (blocked.current || event.defaultPrevented || modalOnScreen()) return;
      const triage = triageFor(event);
      const task = triage && taskAt(event.target);
      if (!triage || !task) return;
      event.preventDefault();
      const item = event.target as HTMLElement;
      const view = viewOf(item);
      if (triage.kind === 'status') setStatus(task, triage.status);
      else if (triage.kind === 'importance') setImportance(task, triage.importance);
      else if (triage.kind === 'rename') {
        const box = (item.querySelector(TITLE) ?? item).getBoundingClientRect();
        setPending({ kind: 'rename', task, box, view, region: regionOf(item) });
      } else setPending({ kind: 'delete', task, view, next: neighbourOf(item, view) });
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  if (pending?.kind === 'rename') {
    const done = () => {
      setPending(null);
      refocus(pending.view, pending.task.id);
    };
    return createPortal(<RenameField task={pending.task} box={pending.box} onDone={done} />, pending.region);
  }
  if (pending?.kind === 'delete') {
    const { task, view, next } = pending;
    const remove = () => {
      setPending(null);
      actions.deleteTask(task.id);
      setTimeout(() => refocus(view, next)); // once the view is drawn without the task
    };
    return (
      <ConfirmDialog
        title={deleteTitle(task.title)}
        message={deleteMessage(task.parentId !== null, descendantIds(task.id, getDocument().tasks).length)}
        confirmLabel="Supprimer"
        danger
        onConfirm={remove}
        onCancel={() => setPending(null)}
      />
    );
  }
  return null;
}

interface RenameFieldProps {
  task: Task;
  box: DOMRect;
  onDone: () => void;
}

// A one-line field over the item's title: Enter (or leaving it) keeps the new title, Escape the old one.
// An empty title is refused, as in the details panel.
function RenameField({ task, box, onDone }: RenameFieldProps) {
  const field = useRef<HTMLInputElement>(null);
  const finished = useRef(false);
  useLayoutEffect(() => {
    field.current?.focus();
    field.current?.select();
  }, []);
  // The field stays over the title only while nothing moves under it.
  useEffect(() => {
    const keep = () => finish(true);
    window.addEventListener('scroll', keep, true);
    window.addEventListener('resize', keep);
    return () => {
      window.removeEventListener('scroll', keep, true);
      window.removeEventListener('resize', keep);
    };
  });
  const finish = (keep: boolean) => {
    if (finished.current) return;
    finished.current = true;
    const title = field.current?.value.trim() ?? '';
    if (keep && title && title !== task.title) {
      actions.updateTask(task.id, { title });
      showToast('Tâche renommée', true);
    }
    onDone();
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation(); // Escape restores the title and leaves the panel open
    finish(event.key === 'Enter');
  };
  const width = Math.max(box.width, 240);
  return (
    <input
      ref={field}
      class="input rename-field"
      aria-label="Renommer la tâche"
      defaultValue={task.title}
      style={{ left: `${box.left}px`, top: `${box.top + box.height / 2}px`, width: `${width}px` }}
      onKeyDown={onKeyDown}
      onBlur={() => finish(true)}
    />
  );
}
