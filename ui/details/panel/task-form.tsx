// The "Créer une tâche" dialog: a new top-level task with its fields and a first list of sub-tasks.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Group, TaskStatus } from '../../core/document/document';
import { actions, type TaskInput } from '../../core/actions';
import { useSelect } from '../../hooks/use-store';
import {
  ConfirmDialog,
  DateField,
  IMPORTANCE_OPTIONS,
  Listbox,
  Modal,
  RepeatPicker,
  STATUS_OPTIONS,
  groupChoices,
} from '../../widgets';
import { DATE_ORDER_ERROR, datesInConflict } from '../../widgets/task-texts';
import { PendingSubtasks } from './pending-subtasks';
import { TitleChips, useTitleCapture, withCaptured } from './title-chips';

const HIDDEN_SUBMIT = {
  position: 'absolute',
  width: 0,
  height: 0,
  padding: 0,
  border: 0,
  opacity: 0,
  pointerEvents: 'none',
} as const;

export interface TaskFormProps {
  defaultGroupId: string | null;
  onClose: () => void;
  onCreated: (taskId: string) => void;
}

export type TaskFormValues = Omit<TaskInput, 'parentId'>;

// Creates the task, then its sub-tasks in list order with the form's group; gives the new task's ID.
// A task that does not repeat is written without the member, as every task was before repeats existed.
export function createWithSubtasks(values: TaskFormValues, subtaskTitles: string[]): string {
  const { repeat, ...fields } = values;
  const task = actions.createTask({
    ...fields,
    ...(repeat ? { repeat } : {}),
    parentId: null,
    title: fields.title.trim(),
  });
  for (const title of subtaskTitles) {
    actions.createTask({
      parentId: task.id,
      title,
      description: '',
      groupId: values.groupId,
      importance: 3,
      status: 'todo',
      startDate: null,
      endDate: null,
    });
  }
  return task.id;
}

// The default group when it still exists. A filter on a deleted group would otherwise give the new task a
// group that names nothing while the drop-down shows "Aucun groupe".
function existingGroup(groups: readonly Group[], groupId: string | null | undefined): string | null {
  return groupId && groups.some((g) => g.id === groupId) ? groupId : null;
}

export function TaskForm({ defaultGroupId, onClose, onCreated }: TaskFormProps) {
  const groups = useSelect((d) => d.groups);
  const [values, setValues] = useState<TaskFormValues>(() => ({
    title: '',
    description: '',
    groupId: existingGroup(groups, defaultGroupId),
    importance: 3,
    status: 'todo',
    startDate: null,
    endDate: null,
    repeat: null,
  }));
  const [pending, setPending] = useState<string[]>([]);
  const [entry, setEntry] = useState('');
  const [confirmingDiscard, setConfirmingDiscard] = useState(false);
  const groupOptions = useMemo(() => groupChoices(groups), [groups]);
  const titleField = useRef<HTMLInputElement>(null);
  useEffect(() => titleField.current?.focus(), []);

  // Escape and the backdrop are easy to hit by mistake: typed text is only thrown away once confirmed.
  const typed = [values.title, values.description, entry].some((text) => text.trim() !== '') || pending.length > 0;
  const dismiss = () => (typed ? setConfirmingDiscard(true) : onClose());

  const set = <K extends keyof TaskFormValues>(key: K, value: TaskFormValues[K]) =>
    setValues((v) => ({ ...v, [key]: value }));
  // The words of the title that say a date, an importance or a group leave it and give their values.
  const capture = useTitleCapture(values.title);
  const created = withCaptured(values, capture.read);
  const conflict = datesInConflict(created.startDate, created.endDate);
  const ready = created.title.trim() !== '' && !conflict;

  const submit = (e?: Event) => {
    e?.preventDefault();
    if (!ready) return;
    const typed = entry.trim(); // a title typed but not yet added is not lost
    const id = createWithSubtasks(created, typed ? [...pending, typed] : pending);
    onCreated(id);
    onClose();
  };

  const footer = (
    <>
      <button type="button" class="btn btn-subtle" onClick={onClose}>
        Annuler
      </button>
      <button type="button" class="btn btn-primary" disabled={!ready} onClick={() => submit()}>
        Créer
      </button>
    </>
  );

  return (
    <>
      <Modal title="Créer une tâche" onClose={onClose} onDismiss={dismiss} footer={footer}>
        <form class="form" onSubmit={submit}>
          <p class="form-hint">
            Les champs obligatoires sont marqués d'un astérisque <span class="req">*</span>
          </p>
          <label class="field">
            <span>
              Titre <span class="req">*</span>
            </span>
            <input
              ref={titleField}
              class="input"
              placeholder="Que faut-il faire ?"
              value={values.title}
              onInput={(e) => set('title', e.currentTarget.value)}
            />
          </label>
          <TitleChips capture={capture} />
          <label class="field">
            <span>Description</span>
            <textarea
              class="input"
              rows={4}
              placeholder="Ajoutez une description…"
              value={values.description}
              onInput={(e) => set('description', e.currentTarget.value)}
            />
          </label>
          <PendingSubtasks pending={pending} onChange={setPending} entry={entry} onEntry={setEntry} />
          <div class="field-row">
            <div class="field">
              <span>Statut</span>
              <Listbox
                class="input"
                label="Statut"
                value={values.status}
                options={STATUS_OPTIONS}
                onChange={(v) => set('status', v as TaskStatus)}
              />
            </div>
            <div class="field">
              <span>Importance</span>
              <Listbox
                class="input"
                label="Importance"
                value={String(values.importance)}
                options={IMPORTANCE_OPTIONS}
                onChange={(v) => set('importance', Number(v))}
              />
            </div>
          </div>
          <div class="field">
            <span>Groupe</span>
            <Listbox
              class="input"
              label="Groupe"
              value={values.groupId ?? ''}
              options={groupOptions}
              onChange={(v) => set('groupId', v || null)}
            />
          </div>
          <div class="field-row">
            <div class="field">
              <span>Date de début</span>
              <DateField
                label="Date de début"
                value={values.startDate}
                near={values.endDate}
                onChange={(day) => set('startDate', day)}
              />
            </div>
            <div class="field">
              <span>Date de fin</span>
              <DateField
                label="Date de fin"
                value={values.endDate}
                near={values.startDate}
                onChange={(day) => set('endDate', day)}
              />
            </div>
          </div>
          {conflict && <p class="error-text">{DATE_ORDER_ERROR}</p>}
          <div class="field">
            <span>Répéter</span>
            <RepeatPicker class="input" live rule={values.repeat ?? null} onChange={(rule) => set('repeat', rule)} />
          </div>
          {/* Lets Enter in a one-line field submit; kept out of sight and out of the tab order. */}
          <button type="submit" tabIndex={-1} aria-hidden="true" style={HIDDEN_SUBMIT} />
        </form>
      </Modal>
      {confirmingDiscard && (
        <ConfirmDialog
          title="Abandonner la nouvelle tâche ?"
          confirmLabel="Abandonner"
          cancelLabel="Continuer"
          danger
          focus="cancel"
          onConfirm={onClose}
          onCancel={() => setConfirmingDiscard(false)}
        />
      )}
    </>
  );
}
