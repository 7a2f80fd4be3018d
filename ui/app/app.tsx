// The application root: the whole screen and its global shortcuts.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { actions } from '../core/actions';
import { hostGetDataDir, hostSetCloseToTray, onHostEvent } from '../core/host/bridge';
import { startDueReminders } from '../core/due-reminders';
import type { Group, ViewKind } from '../core/document/document';
import { reportError, setErrorHook, setToastHook } from '../core/feedback';
import { getDocument } from '../core/changes/store';
import { startDayClock } from '../core/today';
import { answerQuitRequests } from '../core/saving/saves-before-quit';
import { indexById } from '../core/document/tree';
import { useSelect } from '../hooks/use-store';
import { DetailsPanel } from '../details/panel/details-panel';
import { SessionsJournal } from '../details/journal/sessions-journal';
import { TaskForm } from '../details/panel/task-form';
import { Content, pageTitle, viewShown } from './content';
import { GroupEditor } from './dialogs/group-editor';
import { SettingsDialog } from './dialogs/settings-dialog';
import { usePanelFocusReturn } from './shortcuts/panel-focus';
import { focusRegion, focusView } from './shortcuts/regions';
import { TriageKeys } from './shortcuts/triage';
import { ShortcutSheet } from './shortcuts/shortcut-sheet';
import { modalOnScreen, shortcutFor } from './shortcuts/shortcuts';
import { Sidebar } from './bars/sidebar';
import { tasksById } from '../core/derived/task-index';
import { Toast, UNDO_LABEL, useToast } from './toast';
import { wrapTab } from './tab-wrap';
import { useViewChoice } from './view-choice';
import { TodayPage } from '../views/today/today-view';
import { TopBar } from './bars/top-bar';
import type { ViewInputs } from '../views/view-inputs';
import { sectionTasksOf, type Section, visibleAfter, type VisibleTasks } from '../views/visible-tasks';
import { searchQuery } from '../core/derived/search';
import { TruncationTooltip } from '../widgets';

// The whole screen: frame, current view, details panel, dialogs, toast and global shortcuts.
export function App() {
  const tasks = useSelect((d) => d.tasks);
  const groups = useSelect((d) => d.groups);
  const [lastView, chooseView] = useViewChoice(useSelect((d) => d.settings.lastView));
  const theme = useSelect((d) => d.settings.theme);

  const [section, setSectionState] = useState<Section>('tasks');
  const [search, setSearch] = useState('');
  const [groupFilter, setGroupFilter] = useState<string | null>(null);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [historyId, setHistoryId] = useState<string | null>(null);
  // A fresh object each time the details panel asks to record a session on a task.
  const [composeRequest, setComposeRequest] = useState<{ taskId: string } | null>(null);
  const [createRequest, setCreateRequest] = useState<{ groupId: string | null } | null>(null);
  const [groupEditor, setGroupEditor] = useState<{ group: Group | null } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [sheetOpen, setSheetOpen] = useState(false);
  const [dataDir, setDataDir] = useState('');
  const { toast, show, close } = useToast();

  useLayoutEffect(() => document.documentElement.setAttribute('data-theme', theme), [theme]);

  // Undo and redo, shared by the keyboard and the toast buttons.
  const undo = useCallback(() => {
    if (actions.undo()) show('Action annulée', { action: { label: 'Rétablir', run: () => actions.redo() } });
  }, [show]);
  const redo = useCallback(() => {
    if (actions.redo()) show('Action rétablie');
  }, [show]);

  // Start steps, once: the store's hooks, the data directory, the stored close-to-tray choice.
  useLayoutEffect(() => {
    setErrorHook((msg, path) => show(msg, { error: true, detail: path }));
    setToastHook((msg, undoable, action) =>
      show(msg, { action: undoable ? { label: UNDO_LABEL, run: undo } : action }),
    );
    hostGetDataDir().then(setDataDir, reportError);
    hostSetCloseToTray(getDocument().settings.closeToTray).catch(() => {});
    // eslint-disable-next-line react-hooks/exhaustive-deps -- once, at start; `show` and `undo` never change
  }, []);

  // After the first view: the day's clock, the host told of the tasks due (its reminders and tooltip), the
  // page of the day shown when the user opens a reminder, and the saves the program waits for as it quits.
  useEffect(() => {
    const stops = [
      startDayClock(),
      answerQuitRequests(),
      startDueReminders(),
      onHostEvent('velmora-show-today', () => {
        setSectionState('today');
        setGroupFilter(null);
      }),
    ];
    return () => stops.forEach((stop) => stop());
  }, []);

  // Derived from the document, each recomputed only when what it depends on changes.
  const byId = tasksById(tasks);
  const groupMap = useMemo(() => indexById(groups), [groups]);
  // The task index keeps each side of the archive line per array: the same object while the tasks stay.
  const partition = sectionTasksOf(tasks, section);
  const query = searchQuery(search);
  const lastVisible = useRef<VisibleTasks>();
  lastVisible.current = visibleAfter(lastVisible.current, partition, query, groupFilter);
  const visible = lastVisible.current.tasks;
  const selectedTask = selectedId === null ? undefined : byId.get(selectedId);

  const filterRef = useRef(groupFilter);
  filterRef.current = groupFilter;
  const onCreate = useCallback((groupId?: string | null) => {
    setCreateRequest({ groupId: groupId === undefined ? filterRef.current : groupId });
  }, []);
  const onCreateFromFilter = useCallback(() => onCreate(), [onCreate]);
  const onCreateBlank = useCallback(() => setCreateRequest({ groupId: null }), []);
  const onSelect = useCallback((taskId: string) => setSelectedId(taskId), []);
  const clearSelection = useCallback(() => setSelectedId(null), []);
  const onSection = useCallback((next: Section) => {
    setSectionState(next);
    if (next === 'sessions') setHistoryId(null);
  }, []);
  // The page of the day has no search of its own: a search typed there shows its results among the tasks.
  const onSearch = useCallback((text: string) => {
    setSearch(text);
    if (searchQuery(text) !== '') setSectionState((current) => (current === 'today' ? 'tasks' : current));
  }, []);
  const onEditGroup = useCallback((group?: Group) => setGroupEditor({ group: group ?? null }), []);
  const onSettings = useCallback(() => setSettingsOpen(true), []);
  const onOpenSessions = useCallback((taskId: string, compose: boolean) => {
    setSectionState('sessions');
    setHistoryId(taskId);
    setComposeRequest(compose ? { taskId } : null);
  }, []);
  const onCreated = useCallback((taskId: string) => {
    setSectionState('tasks');
    setSelectedId(taskId);
  }, []);

  const inputs: ViewInputs = useMemo(
    () => ({
      tasks: visible,
      childrenOf: partition.childrenOf,
      flat: query !== '',
      searched: partition.tasks,
      byId,
      groups: groupMap,
      selectedId,
      onSelect,
      onCreate,
    }),
    // The views read only whether a search is on; `onSelect` and `onCreate` never change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [visible, partition.childrenOf, query !== '', partition.tasks, byId, groupMap, selectedId],
  );

  const dialogOpen = createRequest !== null || groupEditor !== null || settingsOpen || sheetOpen;
  const openSheet = useCallback(() => setSheetOpen(true), []);
  const showView = useCallback(
    (view: ViewKind) => {
      setSectionState('tasks');
      chooseView(view);
    },
    [chooseView],
  );
  useGlobalShortcuts(dialogOpen, {
    clearSelection,
    undo,
    redo,
    create: onCreateFromFilter,
    help: openSheet,
    view: showView,
  });
  usePanelFocusReturn(selectedTask ? selectedTask.id : null);

  return (
    <div class="app" onKeyDown={wrapTab}>
      <button type="button" class="skip-link" onClick={focusView}>
        Aller aux tâches
      </button>
      <TopBar search={search} onSearch={onSearch} onCreate={onCreateFromFilter} onSettings={onSettings} />
      <div class={selectedTask ? 'app-body with-details' : 'app-body'}>
        <Sidebar
          section={section}
          onSection={onSection}
          groupFilter={groupFilter}
          onGroupFilter={setGroupFilter}
          onEditGroup={onEditGroup}
          dataDir={dataDir}
        />
        {section === 'sessions' ? (
          <SessionsJournal
            historyId={historyId}
            onHistory={setHistoryId}
            onOpenTask={onSelect}
            composeRequest={composeRequest}
          />
        ) : section === 'today' ? (
          <TodayPage
            childrenOf={partition.childrenOf}
            byId={byId}
            groups={groupMap}
            selectedId={selectedId}
            onSelect={onSelect}
          />
        ) : (
          <Content
            section={section}
            view={viewShown(section, lastView)}
            title={pageTitle(section, groupFilter === null ? undefined : groupMap.get(groupFilter))}
            sectionHasTasks={partition.count > 0}
            inputs={inputs}
            onView={chooseView}
            onCreateBlank={onCreateBlank}
          />
        )}
        {selectedTask && (
          <DetailsPanel
            key={selectedTask.id}
            task={selectedTask}
            onClose={clearSelection}
            onSelect={onSelect}
            onOpenSessions={onOpenSessions}
          />
        )}
      </div>
      {createRequest && (
        <TaskForm defaultGroupId={createRequest.groupId} onClose={() => setCreateRequest(null)} onCreated={onCreated} />
      )}
      {groupEditor && <GroupEditor group={groupEditor.group} onClose={() => setGroupEditor(null)} />}
      {settingsOpen && <SettingsDialog onClose={() => setSettingsOpen(false)} />}
      {sheetOpen && <ShortcutSheet onClose={() => setSheetOpen(false)} />}
      <TriageKeys dialogOpen={dialogOpen} />
      {toast && <Toast toast={toast} onClose={close} />}
      <TruncationTooltip />
    </div>
  );
}

interface ShortcutOperations {
  clearSelection: () => void;
  undo: () => void;
  redo: () => void;
  create: () => void;
  help: () => void;
  view: (view: ViewKind) => void;
}

// One key listener on the window, in the bubbling order, so open dialogs see Escape first.
function useGlobalShortcuts(dialogOpen: boolean, operations: ShortcutOperations) {
  const latest = useRef({ dialogOpen, operations });
  latest.current = { dialogOpen, operations };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { dialogOpen, operations } = latest.current;
      const shortcut = shortcutFor(event, dialogOpen || modalOnScreen());
      if (shortcut === null) return;
      if (shortcut === 'escape') {
        operations.clearSelection();
        return;
      }
      event.preventDefault();
      if (shortcut.startsWith('view-')) operations.view(shortcut.slice('view-'.length) as ViewKind);
      else if (shortcut === 'next-region' || shortcut === 'previous-region')
        focusRegion(shortcut === 'next-region' ? 1 : -1);
      else if (shortcut === 'undo') operations.undo();
      else if (shortcut === 'redo') operations.redo();
      else if (shortcut === 'create') operations.create();
      else if (shortcut === 'help') operations.help();
      else document.getElementById('global-search')?.focus();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);
}
