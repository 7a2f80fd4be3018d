// The sessions journal, main content of the "sessions" section: every session of every task by day,
// thirty at a time, or, with `historyId`, the whole history of one top-level task with its
// statistics, a filter by sub-task and rows that can be edited and deleted.
import { memo } from 'preact/compat';
import type { ComponentChildren } from 'preact';
import { useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { actions } from '../../core/actions';
import type { Task } from '../../core/document/document';
import { useSelect } from '../../hooks/use-store';
import { ancestorsOf } from '../../core/document/tree';
import { linearTarget, plainKey } from '../../keyboard/nav-keys';
import { itemElement, useRovingFocus } from '../../keyboard/roving-focus';
import { ConfirmDialog, EmptyState, Quoted } from '../../widgets';
import { countPhrase } from '../../widgets/count-phrase';
import { HistoryHeader } from './history-header';
import {
  dayGroups,
  defaultTaskFor,
  historyStats,
  journalIndexOf,
  pointCount,
  type JournalIndex,
  type DayGroup,
  type Entry,
} from './journal-entries';
import { JournalToolbar } from './journal-toolbar';
import { CompactRow, HistoryRow } from './journal-rows';
import { SessionComposer } from './session-composer';
import { formatLongDate, formatTime } from './session-dates';
import { scopeListOf } from '../../core/document/task-subtree';
import { useKeyedState } from './use-keyed-state';
import { useRevealMore } from '../../hooks/use-reveal-more';

const PAGE_SIZE = 30;
// A history shows every session, but draws them this many at a time as the user scrolls down.
const HISTORY_CHUNK = 40;
const FLASH_MS = 2200;
const SCOPE_PALETTE = [
  '#0C66E4',
  '#1F845A',
  '#E56910',
  '#6E5DC6',
  '#AE4787',
  '#C9372C',
  '#B38600',
  '#22A06B',
  '#1D7AFC',
  '#626F86',
];

export interface SessionsJournalProps {
  historyId: string | null;
  onHistory: (taskId: string | null) => void;
  onOpenTask: (taskId: string) => void;
  // Opens the composer on that task (a sub-task gets its sub-session ready); a new object each time.
  composeRequest?: { taskId: string } | null;
}

// Memoised: a key stroke in the search field or a new toast redraws the root, not the journal.
export const SessionsJournal = memo(function SessionsJournal({
  historyId,
  onHistory,
  onOpenTask,
  composeRequest = null,
}: SessionsJournalProps) {
  const tasks = useSelect((document) => document.tasks);
  const index = journalIndexOf(tasks);
  const { byId } = index;
  const activeRoots = useMemo(() => tasks.filter((task) => task.parentId === null && !task.archived), [tasks]);

  const historyTask = historyId === null ? undefined : byId.get(historyId);
  const root = historyTask ? (ancestorsOf(historyTask, byId)[0] ?? historyTask) : null;
  const history = useMemo(() => (root ? historyOf(root, index) : null), [root, index]);

  const [search, setSearch] = useState('');
  const [composerOpen, setComposerOpen] = useState(composeRequest !== null);
  useLayoutEffect(() => {
    if (composeRequest) setComposerOpen(true);
  }, [composeRequest]);
  const composeSubtask =
    composeRequest && historyTask?.id === composeRequest.taskId && historyTask.parentId !== null
      ? historyTask.id
      : undefined;
  const [pending, setPending] = useState<Entry | null>(null);
  const [flash, setFlash] = useState<{ sessionId: string } | null>(null);
  const [scope, setScope] = useKeyedState(historyId, () =>
    historyTask && historyTask.parentId !== null ? historyTask.id : null,
  );
  const [visible, setVisible] = useKeyedState(historyId, () => PAGE_SIZE);
  const [drawn, setDrawn] = useKeyedState(historyId, () => HISTORY_CHUNK);
  const [editingId, setEditingId] = useKeyedState<string | null>(historyId, () => null);

  const entries = useMemo(
    () => index.select({ rootId: root?.id ?? null, scope: root ? scope : null, search }),
    [index, root, scope, search],
  );
  const drawnInHistory = Math.max(drawn, flash ? entries.findIndex((e) => e.session.id === flash.sessionId) + 1 : 0);
  const limit = root ? drawnInHistory : visible;
  const shown = useMemo(() => (entries.length > limit ? entries.slice(0, limit) : entries), [entries, limit]);
  const groups = useMemo(() => dayGroups(shown), [shown]);
  const moreMarker = useRevealMore(root !== null && entries.length > limit, limit, () =>
    setDrawn(limit + HISTORY_CHUNK),
  );
  const defaultTask = useMemo(() => defaultTaskFor(tasks, root), [tasks, root]);

  useEffect(() => {
    if (!flash) return;
    document.getElementById(`session-${flash.sessionId}`)?.scrollIntoView({ behavior: 'smooth', block: 'center' });
  }, [flash, historyId]);
  useEffect(() => {
    if (!flash) return;
    const timer = setTimeout(() => setFlash(null), FLASH_MS);
    return () => clearTimeout(timer);
  }, [flash]);

  const openEntry = ({ session, task }: Entry) => {
    onHistory(task.id);
    setFlash({ sessionId: session.id });
  };
  const timeline = useRef<HTMLDivElement>(null);
  const keys = useJournalKeys(timeline, shown, root === null ? openEntry : null);
  const focusSaved = useSavedSessionFocus(timeline);

  return (
    <main class="content">
      <div class="content-header">
        <div class="breadcrumbs">Projets / Mes tâches / Réalisation{root && ' / Sessions'}</div>
        <h1>{root ? 'Historique des sessions' : 'Sessions'}</h1>
      </div>
      <div class="content-view sessions-page">
        <JournalToolbar
          search={search}
          onSearch={setSearch}
          tasks={tasks}
          byId={byId}
          onHistory={onHistory}
          canCreate={defaultTask !== null}
          onCreate={() => setComposerOpen(true)}
        />
        {root && history && (
          <HistoryHeader
            root={root}
            stats={historyStats(entries)}
            scopeList={history.scopeList}
            colors={history.colors}
            byId={byId}
            scope={scope}
            onScope={setScope}
            onBack={() => onHistory(null)}
            onOpenTask={onOpenTask}
          />
        )}
        {composerOpen && defaultTask && (
          <SessionComposer
            rootOptions={root ? undefined : activeRoots}
            initialTaskId={defaultTask.id}
            initialSubtaskId={composeSubtask}
            submitLabel="Enregistrer la session"
            onSubmit={({ taskId, input }) => {
              const created = actions.addSession(taskId, input);
              setComposerOpen(false);
              setFlash({ sessionId: created.id });
              focusSaved(created.id);
            }}
            onCancel={() => setComposerOpen(false)}
          />
        )}
        {groups.length === 0 ? (
          <EmptyJournal searching={search.trim() !== ''} />
        ) : (
          <div class="commit-timeline" role="list" aria-label="Jours" ref={timeline} {...keys.containerProps}>
            {groups.map((group) => (
              <DaySection key={group.key} group={group}>
                {group.items.map((entry) =>
                  root && history ? (
                    <HistoryRow
                      key={entry.session.id}
                      entry={entry}
                      position={history.positions.get(entry.session.id) ?? 0}
                      flashed={flash?.sessionId === entry.session.id}
                      tabStop={keys.tabStop === entry.session.id}
                      editing={editingId === entry.session.id}
                      scope={scope}
                      colors={history.colors}
                      byId={byId}
                      onEdit={(session) => setEditingId(session?.id ?? null)}
                      onSave={(input) => {
                        actions.updateSession(entry.task.id, entry.session.id, input);
                        setEditingId(null);
                      }}
                      onDelete={setPending}
                      onOpenTask={onOpenTask}
                    />
                  ) : (
                    <CompactRow
                      key={entry.session.id}
                      entry={entry}
                      byId={byId}
                      tabStop={keys.tabStop === entry.session.id}
                      onOpen={openEntry}
                    />
                  ),
                )}
              </DaySection>
            ))}
          </div>
        )}
        {root && entries.length > shown.length && <div ref={moreMarker} class="history-more" />}
        {!root && entries.length > shown.length && (
          <button type="button" class="btn btn-default load-more" onClick={() => setVisible(visible + PAGE_SIZE)}>
            Afficher plus
          </button>
        )}
      </div>
      {pending && (
        <ConfirmDialog
          title="Supprimer cette session ?"
          message={deletionMessage(pending)}
          confirmLabel="Supprimer"
          danger
          onCancel={() => setPending(null)}
          onConfirm={() => {
            actions.deleteSession(pending.task.id, pending.session.id);
            setPending(null);
          }}
        />
      )}
    </main>
  );
});

// Roving focus over the rows: ↑/↓, Home/End; Enter on a row of the journal of all tasks does what a click
// does (its history opens, and the focus follows the session there).
// The composer leaves with the focus: the session it saved takes it, or else "Nouvelle session", so that
// the focus stays visible and the keyboard goes on from there.
function useSavedSessionFocus(timeline: { current: HTMLElement | null }) {
  const saved = useRef<string | null>(null);
  useLayoutEffect(() => {
    const id = saved.current;
    if (id === null) return;
    saved.current = null;
    const focused = document.activeElement;
    if (focused && focused !== document.body && focused.isConnected) return;
    const row = timeline.current && itemElement(timeline.current, id);
    (row ?? document.querySelector<HTMLElement>('.sessions-toolbar .btn-primary'))?.focus();
  });
  return (sessionId: string) => void (saved.current = sessionId);
}

function useJournalKeys(
  timeline: { current: HTMLElement | null },
  shown: Entry[],
  onOpen: ((entry: Entry) => void) | null,
) {
  const ids = useMemo(() => shown.map((entry) => entry.session.id), [shown]);
  return useRovingFocus(timeline, {
    ids,
    preferred: null,
    onKey: (event, id) => {
      if (!plainKey(event)) return null;
      if (event.key !== 'Enter') return linearTarget(ids, id, event.key);
      const entry = onOpen && shown.find((e) => e.session.id === id);
      if (!entry) return null;
      onOpen!(entry);
      return true;
    },
  });
}

// What history mode needs of the tree, made once per task array and history root.
function historyOf(root: Task, index: JournalIndex) {
  const scopeList = scopeListOf(root, index.children());
  const colors = new Map(scopeList.map(({ task }, i) => [task.id, SCOPE_PALETTE[i % SCOPE_PALETTE.length]]));
  const positions = new Map(root.sessions.map((session, i) => [session.id, i + 1]));
  return { scopeList, colors, positions };
}

function DaySection({ group, children }: { group: DayGroup; children: ComponentChildren }) {
  return (
    // A list of days, each named by its heading.
    <div class="commit-group" role="listitem" aria-labelledby={`day-${group.key}`}>
      <h2 class="commit-group-label" id={`day-${group.key}`}>
        <span class="commit-dot" />
        Sessions du {group.label}
      </h2>
      <ol class="commit-list">{children}</ol>
    </div>
  );
}

function EmptyJournal({ searching }: { searching: boolean }) {
  return searching ? (
    <EmptyState title="Aucune réalisation trouvée">
      <p>Essayez avec d'autres mots.</p>
    </EmptyState>
  ) : (
    <EmptyState title="Aucune session pour le moment">
      <p>
        <Quoted text="Notez ce que vous avez réalisé avec « Nouvelle session »." />
      </p>
    </EmptyState>
  );
}

function deletionMessage({ session }: Entry): string {
  const points = countPhrase(pointCount(session), 'point');
  return `La session du ${formatLongDate(session.date)} à ${formatTime(session.date)} (${points}, sous-sessions comprises) sera supprimée.`;
}
