// The title and description fields of the details panel: edited in a local buffer, saved on focus loss,
// showing the stored text again when an undo or a redo changes it.
import { useLayoutEffect, useRef } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { actions } from '../../core/actions';
import { useEditBuffer } from '../../hooks/use-edit-buffer';

const DESCRIPTION_MIN_HEIGHT = 72;

// Fits a text area's height to its content, never below `min` pixels (borders included, as the box sizes).
function fitHeight(area: HTMLTextAreaElement | null, min = 0) {
  if (!area) return;
  area.style.height = 'auto';
  const borders = area.offsetHeight - area.clientHeight;
  area.style.height = `${Math.max(area.scrollHeight + borders, min)}px`;
}

// One line only: typed or pasted line breaks are dropped, Enter leaves the field, which saves.
export function TitleField({ task }: { task: Task }) {
  const area = useRef<HTMLTextAreaElement>(null);
  const [buffer, setBuffer] = useEditBuffer(task.title, area);
  useLayoutEffect(() => fitHeight(area.current), [buffer]);

  const onInput = (e: Event) => {
    const el = e.currentTarget as HTMLTextAreaElement;
    const text = el.value.replace(/[\r\n]/g, '');
    if (text !== el.value) el.value = text;
    setBuffer(text);
  };
  const commit = () => {
    const title = buffer.trim();
    if (!title) {
      setBuffer(task.title); // an empty title is refused: the stored one comes back
      return;
    }
    setBuffer(title);
    if (title !== task.title) actions.updateTask(task.id, { title });
  };
  const onKeyDown = (e: KeyboardEvent) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    (e.currentTarget as HTMLTextAreaElement).blur();
  };

  return (
    <textarea
      ref={area}
      class="details-title"
      aria-label="Titre de la tâche"
      rows={1}
      value={buffer}
      onInput={onInput}
      onKeyDown={onKeyDown}
      onBlur={commit}
    />
  );
}

export function DescriptionField({ task }: { task: Task }) {
  const area = useRef<HTMLTextAreaElement>(null);
  const [buffer, setBuffer] = useEditBuffer(task.description, area);
  useLayoutEffect(() => fitHeight(area.current, DESCRIPTION_MIN_HEIGHT), [buffer]);

  const commit = () => {
    if (buffer !== task.description) actions.updateTask(task.id, { description: buffer });
  };

  return (
    <section class="panel-section">
      <span class="section-label">Description</span>
      <textarea
        ref={area}
        class="details-description"
        placeholder="Ajouter une description…"
        value={buffer}
        onInput={(e) => setBuffer(e.currentTarget.value)}
        onBlur={commit}
      />
    </section>
  );
}
