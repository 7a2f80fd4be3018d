// The document text: JSON indented by two spaces, exactly JSON.stringify(document, null, 2).
// Every change saves the whole document, so each task's fragment is kept per task record: records
// are never changed in place, so a record seen before gives the same text again, and a change to
// one task re-serialises only that task.
import type { VelmoraDocument } from './document';

const taskIndent = '    ';
const fragments = new WeakMap<object, string>();

export function serializeDocument(document: VelmoraDocument): string {
  const members: string[] = [];
  for (const [key, value] of Object.entries(document)) {
    const text = key === 'tasks' && Array.isArray(value) ? tasksText(value) : nested(value, '  ');
    if (text !== undefined) members.push(`  ${JSON.stringify(key)}: ${text}`);
  }
  return members.length === 0 ? '{}' : `{\n${members.join(',\n')}\n}`;
}

function tasksText(tasks: readonly unknown[]): string {
  if (tasks.length === 0) return '[]';
  const parts = tasks.map((task) => taskText(task));
  return `[\n${taskIndent}${parts.join(`,\n${taskIndent}`)}\n  ]`;
}

function taskText(task: unknown): string {
  if (typeof task !== 'object' || task === null) return nested(task, taskIndent) ?? 'null';
  let text = fragments.get(task);
  if (text === undefined) {
    text = nested(task, taskIndent) ?? 'null';
    fragments.set(task, text);
  }
  return text;
}

// A value's indented text when it sits at the given indentation. JSON text holds no raw line
// feeds inside strings, so every line feed starts a new line to indent.
function nested(value: unknown, indent: string): string | undefined {
  const text = JSON.stringify(value, null, 2) as string | undefined;
  return text === undefined ? undefined : text.replaceAll('\n', `\n${indent}`);
}
