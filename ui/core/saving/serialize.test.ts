// Tests of the document text.
import { describe, expect, it } from 'vitest';
import fc from 'fast-check';
import { serializeDocument } from './serialize';
import { makeDocument, makeSession, makeTask } from '../test-fixtures';
import type { Task } from '../document/document';

describe('serializeDocument', () => {
  it('writes the two-space form with non-ASCII text as itself', () => {
    const document = makeDocument([
      makeTask('A', null, { title: 'Réunion "client" \\ \u0001', sessions: [makeSession('s', 'd', [])] }),
    ]);
    const text = serializeDocument(document);
    expect(text).toBe(JSON.stringify(document, null, 2));
    expect(text).toContain('"title": "Réunion \\"client\\" \\\\ \\u0001"');
    expect(text).toContain('"subSessions": []');
    expect(text.endsWith('\n}')).toBe(true); // no line feed after the closing brace
    expect(serializeDocument(makeDocument([]))).toBe(JSON.stringify(makeDocument([]), null, 2));
  });

  // Texts kept from earlier documents must never leak into a later one: run random edits over a
  // document spanning several chunks and compare every result with a fresh serialisation.
  it('gives exactly the fresh text after any sequence of changes', () => {
    const edit = fc.oneof(
      fc.record({ kind: fc.constant('change' as const), at: fc.nat(), title: fc.string() }),
      fc.record({ kind: fc.constant('insert' as const), at: fc.nat() }),
      fc.record({ kind: fc.constant('remove' as const), at: fc.nat() }),
      fc.record({ kind: fc.constant('append' as const) }),
      fc.record({ kind: fc.constant('reuse' as const) }),
    );
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 700 }), fc.array(edit, { maxLength: 25 }), (size, edits) => {
        const start = Array.from({ length: size }, (_, i) => makeTask(`T${i}`));
        let tasks: Task[] = start;
        for (const step of edits) {
          const at = 'at' in step ? step.at % (tasks.length + 1) : 0;
          if (step.kind === 'change' && at < tasks.length)
            tasks = tasks.map((t, i) => (i === at ? { ...t, title: step.title } : t));
          if (step.kind === 'insert') tasks = [...tasks.slice(0, at), makeTask('N'), ...tasks.slice(at)];
          if (step.kind === 'remove') tasks = tasks.filter((_, i) => i !== at);
          if (step.kind === 'append') tasks = [...tasks, makeTask('Z')];
          if (step.kind === 'reuse') tasks = start; // an undo back to an earlier array
          const document = makeDocument(tasks);
          expect(serializeDocument(document)).toBe(JSON.stringify(document, null, 2));
        }
      }),
      { numRuns: 60 },
    );
  });
});
