// The inline editor of one work session: general points on the task, then sub-sessions on its
// sub-tasks. It hands its result to the caller, which records it (`addSession` / `updateSession`).
//
//   <SessionComposer
//     rootOptions={activeTopLevelTasks}   // optional: lets the user pick the task; absent = fixed task
//     initialTaskId={task.id}             // the top-level task the composer starts on
//     initial={session}                   // optional: an existing session to edit
//     initialSubtaskId={sub.id}           // optional: a new session starts with a sub-session on it
//     submitLabel="Enregistrer la session"
//     onSubmit={({ taskId, input }) => …} // input = { points, subSessions: [{ taskId, points }] }
//     onCancel={() => …} />
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { actions, type SessionInput } from '../../core/actions';
import type { Session, Task } from '../../core/document/document';
import { useSelect } from '../../hooks/use-store';
import { Icon, Listbox } from '../../widgets';
import { journalIndexOf } from './journal-entries';
import { splitPoints } from './point-splitter';
import { NEW_SUBTASK, SubDraft, type SubDraftBlock } from './sub-draft';
import { descendantChoices } from '../../core/document/task-subtree';

export interface ComposerResult {
  taskId: string;
  input: SessionInput;
}

export interface SessionComposerProps {
  rootOptions?: Task[];
  initialTaskId: string;
  initial?: Session;
  initialSubtaskId?: string;
  submitLabel: string;
  onSubmit: (result: ComposerResult) => void;
  onCancel: () => void;
}

const blocksOf = (session?: Session): SubDraftBlock[] =>
  (session?.subSessions ?? []).map((sub) => ({
    key: crypto.randomUUID(),
    taskId: sub.taskId,
    newTitle: '',
    text: sub.points.join('\n'),
  }));

const emptyBlock = (taskId: string): SubDraftBlock => ({ key: crypto.randomUUID(), taskId, newTitle: '', text: '' });

export function SessionComposer({
  rootOptions,
  initialTaskId,
  initial,
  initialSubtaskId,
  submitLabel,
  onSubmit,
  onCancel,
}: SessionComposerProps) {
  const tasks = useSelect((document) => document.tasks);
  const [target, setTarget] = useState(initialTaskId);
  const [generalText, setGeneralText] = useState(() => initial?.points.join('\n') ?? '');
  const [blocks, setBlocks] = useState(() =>
    initialSubtaskId === undefined ? blocksOf(initial) : [emptyBlock(initialSubtaskId)],
  );
  const targetOptions = useMemo(
    () => (rootOptions ?? []).map((task) => ({ value: task.id, label: task.title })),
    [rootOptions],
  );
  const general = useRef<HTMLTextAreaElement>(null);
  const submitted = useRef(false);
  useEffect(() => general.current?.focus(), []);

  const index = journalIndexOf(tasks);
  const root = index.byId.get(target);
  const choices = useMemo(() => (root ? descendantChoices(root, index.children()) : []), [index, root]);
  const offered = useMemo(() => new Set(choices.map((choice) => choice.task.id)), [choices]);
  // An entry about a task the drop-down does not offer (another tree's, or one deleted since) is kept as it is
  // unless the user changes or removes it; it shows under the name the journal gives it.
  const keptLabel = (taskId: string) =>
    taskId === NEW_SUBTASK || offered.has(taskId)
      ? undefined
      : (index.byId.get(taskId)?.title ?? 'Sous-tâche supprimée');

  const generalPoints = splitPoints(generalText);
  const blockPoints = blocks.map((block) => splitPoints(block.text));
  const total = blockPoints.reduce((sum, points) => sum + points.length, generalPoints.length);
  const blocked = blocks.some(
    (block, i) => block.taskId === NEW_SUBTASK && !block.newTitle.trim() && blockPoints[i].length > 0,
  );
  const canSave = root !== undefined && total >= 1 && !blocked;

  const changeBlock = (key: string, changes: Partial<SubDraftBlock>) =>
    setBlocks((current) => current.map((block) => (block.key === key ? { ...block, ...changes } : block)));
  const addBlock = () => setBlocks((current) => [...current, emptyBlock(choices[0]?.task.id ?? NEW_SUBTASK)]);
  const changeTarget = (taskId: string) => {
    setTarget(taskId);
    setBlocks([]);
  };
  // The journal entering, changing or leaving a task's history keeps what was typed: a composer fixed on a task
  // follows it as a change of target would; one that offers the choice keeps its own.
  const fixed = rootOptions === undefined;
  useEffect(() => {
    if (fixed && target !== initialTaskId) changeTarget(initialTaskId);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only when the journal's task changes, not the target
  }, [fixed, initialTaskId]);

  const save = () => {
    // A second Ctrl+Enter before the caller has closed the composer must not record it twice.
    if (!canSave || !root || submitted.current) return;
    submitted.current = true;
    const subSessions: SessionInput['subSessions'] = [];
    blocks.forEach((block, i) => {
      if (blockPoints[i].length === 0) return;
      subSessions.push({
        taskId: block.taskId === NEW_SUBTASK ? createSubtask(root, block.newTitle) : block.taskId,
        points: blockPoints[i],
      });
    });
    onSubmit({ taskId: root.id, input: { points: generalPoints, subSessions } });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && event.ctrlKey) {
      event.preventDefault();
      save();
    } else if (event.key === 'Escape') {
      event.stopPropagation();
      onCancel();
    }
  };

  return (
    <div class="session-editor" onKeyDown={onKeyDown}>
      {rootOptions && (
        <div class="composer-target">
          <span>Session pour :</span>
          <Listbox class="input" label="Session pour" value={target} options={targetOptions} onChange={changeTarget} />
          <span class="muted small">Date et heure enregistrées automatiquement</span>
        </div>
      )}
      <label class="field">
        <span>Points réalisés sur la tâche</span>
        <textarea
          ref={general}
          class="input"
          rows={3}
          placeholder={'Un point par ligne :\nRéunion de lancement\nValidation du budget'}
          value={generalText}
          onInput={(e) => setGeneralText(e.currentTarget.value)}
        />
      </label>
      <div class="field">
        <span>Sous-sessions</span>
        {blocks.map((block) => (
          <SubDraft
            key={block.key}
            block={block}
            choices={choices}
            keptLabel={keptLabel(block.taskId)}
            onChange={(changes) => changeBlock(block.key, changes)}
            onRemove={() => setBlocks((current) => current.filter((other) => other.key !== block.key))}
          />
        ))}
        <button type="button" class="add-placeholder" onClick={addBlock}>
          <Icon.plus size={14} /> Ajouter une sous-session
        </button>
      </div>
      <div class="session-editor-footer">
        <span class="muted small">
          {total} point{total > 1 ? 's' : ''} · Ctrl+Entrée pour enregistrer
        </span>
        <span class="spacer" />
        <button type="button" class="btn btn-subtle" onClick={onCancel}>
          Annuler
        </button>
        <button type="button" class="btn btn-primary" disabled={!canSave} onClick={save}>
          {submitLabel}
        </button>
      </div>
    </div>
  );
}

// A sub-task named in the composer is created as a direct child of the root, in progress.
function createSubtask(root: Task, title: string): string {
  return actions.createTask({
    parentId: root.id,
    title: title.trim(),
    description: '',
    groupId: root.groupId,
    importance: 3,
    status: 'inprogress',
    startDate: null,
    endDate: null,
  }).id;
}
