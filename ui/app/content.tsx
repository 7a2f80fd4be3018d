// The content area: title, view tabs and the current view.
import type { ComponentType } from 'preact';
import { memo } from 'preact/compat';
import { viewKinds } from '../core/document/constants';
import type { Group, ViewKind } from '../core/document/document';
import { BoardView } from '../views/board/board-view';
import { GroupsView } from '../views/groups/groups-view';
import { ListView } from '../views/list/list-view';
import { useTimelineAhead } from '../views/timeline/timeline-ahead';
import { TimelineView } from '../views/timeline/timeline-view';
import { tabListTarget } from '../keyboard/nav-keys';
import type { ViewInputs } from '../views/view-inputs';
import type { Section } from '../views/visible-tasks';
import { EmptyState, Icon, type IconName } from '../widgets';

// Each view is memoised: one whose inputs did not change is not redrawn.
const views: Record<ViewKind, ComponentType<ViewInputs>> = {
  list: ListView,
  board: BoardView,
  groups: GroupsView,
  timeline: TimelineView,
};
const viewIcons: Record<ViewKind, IconName> = { list: 'list', board: 'board', groups: 'groups', timeline: 'timeline' };

// The archives always use the list; a stored view that names no view falls back to it too.
export function viewShown(section: Section, lastView: string): ViewKind {
  if (section === 'archives') return 'list';
  return Object.hasOwn(views, lastView) ? (lastView as ViewKind) : 'list';
}

export function pageTitle(section: Section, filterGroup: Group | undefined): string {
  if (section === 'archives') return 'Archives';
  return filterGroup ? filterGroup.name : 'Tâches';
}

export interface ContentProps {
  section: Exclude<Section, 'sessions' | 'today'>;
  view: ViewKind;
  title: string;
  sectionHasTasks: boolean;
  inputs: ViewInputs;
  onView: (view: ViewKind) => void; // shows another view of the tasks
  onCreateBlank: () => void;
}

export const Content = memo(function Content({
  section,
  view,
  title,
  sectionHasTasks,
  inputs,
  onView,
  onCreateBlank,
}: ContentProps) {
  const timelineLater = section === 'tasks' && sectionHasTasks && view !== 'timeline' && !inputs.flat;
  useTimelineAhead(timelineLater ? inputs.tasks : null, inputs.childrenOf);
  return (
    <main class="content">
      <div class="content-header">
        <div class="breadcrumbs">
          {section === 'archives' ? 'Projets / Mes tâches / Archives' : 'Projets / Mes tâches'}
        </div>
        <h1>{title}</h1>
        {section === 'tasks' && <ViewTabs current={view} onView={onView} />}
      </div>
      <div
        class="content-view"
        {...(section === 'tasks' ? { id: VIEW_PANEL_ID, role: 'tabpanel', 'aria-labelledby': tabId(view) } : {})}
      >
        <ContentView
          section={section}
          view={view}
          sectionHasTasks={sectionHasTasks}
          inputs={inputs}
          onCreateBlank={onCreateBlank}
        />
      </div>
    </main>
  );
});

// One Tab stop, the current view's tab; ←/→ (Home/End) show the next view and move the focus with it.
function ViewTabs({ current, onView }: { current: ViewKind; onView: (view: ViewKind) => void }) {
  const onKeyDown = (event: KeyboardEvent) => {
    const next = tabTarget(current, event);
    if (next === null) return;
    event.preventDefault();
    onView(next);
    (event.currentTarget as HTMLElement).querySelector<HTMLElement>(`#${tabId(next)}`)?.focus();
  };
  return (
    <div class="view-tabs" role="tablist" aria-label="Vues" onKeyDown={onKeyDown}>
      {viewKinds.map(({ id, label }) => {
        const Glyph = Icon[viewIcons[id]];
        const active = id === current;
        return (
          <button
            key={id}
            id={tabId(id)}
            type="button"
            role="tab"
            aria-selected={active}
            aria-controls={active ? VIEW_PANEL_ID : undefined}
            tabIndex={active ? 0 : -1}
            class={active ? 'view-tab active' : 'view-tab'}
            onClick={() => onView(id)}
          >
            <Glyph /> {label}
          </button>
        );
      })}
    </div>
  );
}

const VIEW_PANEL_ID = 'view-panel';
const tabId = (view: ViewKind) => `view-tab-${view}`;

function tabTarget(current: ViewKind, event: KeyboardEvent): ViewKind | null {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return null;
  const to = tabListTarget(
    viewKinds.findIndex((v) => v.id === current),
    viewKinds.length,
    event.key,
  );
  return to === null ? null : viewKinds[to].id;
}

function ContentView({
  section,
  view,
  sectionHasTasks,
  inputs,
  onCreateBlank,
}: Omit<ContentProps, 'title' | 'onView'>) {
  if (sectionHasTasks && inputs.tasks.length === 0 && view !== 'groups') {
    return (
      <EmptyState title="Aucun résultat">
        <p>Aucune tâche ne correspond aux filtres.</p>
      </EmptyState>
    );
  }
  if (sectionHasTasks) {
    const View = views[view];
    return <View key={view} {...inputs} />;
  }
  if (section === 'archives') {
    return (
      <EmptyState title="Aucune tâche archivée">
        <p>Les tâches archivées depuis le panneau de détail apparaîtront ici.</p>
      </EmptyState>
    );
  }
  return (
    <EmptyState title="Aucune tâche pour le moment">
      <p>Créez votre première tâche pour commencer.</p>
      <button type="button" class="btn btn-primary" onClick={onCreateBlank}>
        <Icon.plus /> Créer une tâche
      </button>
    </EmptyState>
  );
}
