// Draws the details panel the way the application root does, for component tests: the selected task
// looked up in the store, a fresh panel per task id.
import { useState } from 'preact/hooks';
import type { Group, Task } from '../../core/document/document';
import { DetailsPanel } from './details-panel';
import { apply, getDocument } from '../../core/changes/store';
import { useSelect } from '../../hooks/use-store';

export function loadDocument(tasks: Task[], groups: Group[] = []): void {
  apply({ ...getDocument(), tasks, groups }, 'start');
}

export interface PanelEvents {
  closed: number;
  sessions: string[];
  selected: string[];
}

export function PanelHarness({ initialId, events }: { initialId: string; events: PanelEvents }) {
  const [selectedId, setSelectedId] = useState<string | null>(initialId);
  const tasks = useSelect((d) => d.tasks);
  const task = tasks.find((t) => t.id === selectedId);
  if (!task) return null;
  return (
    <DetailsPanel
      key={task.id}
      task={task}
      onClose={() => {
        events.closed++;
        setSelectedId(null);
      }}
      onSelect={(id) => {
        events.selected.push(id);
        setSelectedId(id);
      }}
      onOpenSessions={(id) => events.sessions.push(id)}
    />
  );
}
