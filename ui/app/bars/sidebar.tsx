// The sidebar: sections, groups and the data folder.
import { memo } from 'preact/compat';
import { dueTasks } from '../../core/derived/due-tasks';
import { openDataFolder } from '../../core/files/open-folders';
import type { Group } from '../../core/document/document';
import { useDay } from '../../hooks/use-day';
import { useSelect } from '../../hooks/use-store';
import { sidebarCounts } from './sidebar-counts';
import type { Section } from '../../views/visible-tasks';
import { Icon, type IconName } from '../../widgets';

export interface SidebarProps {
  section: Section;
  onSection: (section: Section) => void;
  groupFilter: string | null;
  onGroupFilter: (groupId: string | null) => void;
  onEditGroup: (group?: Group) => void;
  dataDir: string;
}

export const Sidebar = memo(function Sidebar(props: SidebarProps) {
  const { section, groupFilter, onSection, onGroupFilter, onEditGroup } = props;
  // The counts are kept with the task index: a change that moves no count redraws nothing here.
  const counts = useSelect((d) => sidebarCounts(d.tasks));
  const groups = useSelect((d) => d.groups);
  const day = useDay();
  const dueCount = useSelect((d) => dueTasks(d.tasks, day).sorted.length);

  // Section entries show the whole section: they always clear the group filter.
  const goTo = (next: Section) => {
    onSection(next);
    onGroupFilter(null);
  };
  const filterBy = (groupId: string) => {
    onSection('tasks');
    onGroupFilter(section === 'tasks' && groupFilter === groupId ? null : groupId);
  };

  return (
    <nav class="sidebar" aria-label="Navigation">
      <div class="project-header">
        <div class="project-avatar">MT</div>
        <div>
          <div class="project-name">Mes tâches</div>
          <div class="project-type">Projet personnel</div>
        </div>
      </div>
      <div class="nav">
        <div class="nav-section-label">Planification</div>
        <SectionEntry
          icon="board"
          label="Tâches"
          count={counts.active}
          active={section === 'tasks' && groupFilter === null}
          onClick={() => goTo('tasks')}
        />
        <SectionEntry
          icon="calendar"
          label="Aujourd'hui"
          count={dueCount}
          active={section === 'today'}
          onClick={() => goTo('today')}
        />
        <SectionEntry
          icon="archive"
          label="Archives"
          count={counts.archived}
          active={section === 'archives'}
          onClick={() => goTo('archives')}
        />
        <div class="nav-section-label">Réalisation</div>
        <SectionEntry
          icon="clock"
          label="Sessions"
          count={counts.sessions}
          active={section === 'sessions'}
          onClick={() => goTo('sessions')}
        />
        <div class="nav-section-label with-action">
          <span>Groupes</span>
          <button type="button" class="icon-btn small" title="Nouveau groupe" onClick={() => onEditGroup()}>
            <Icon.plus size={14} />
          </button>
        </div>
        {groups.length === 0 && <div class="nav-empty">Aucun groupe</div>}
        {groups.map((group) => (
          <GroupEntry
            key={group.id}
            group={group}
            count={counts.byGroup.get(group.id) ?? 0}
            active={section === 'tasks' && groupFilter === group.id}
            onClick={filterBy}
            onEdit={onEditGroup}
          />
        ))}
      </div>
      <div class="sidebar-footer">
        <button
          type="button"
          class="nav-item"
          title={props.dataDir}
          data-full="Dossier des données"
          onClick={() => void openDataFolder()}
        >
          <Icon.folder /> <span class="nav-label">Dossier des données</span>
        </button>
      </div>
    </nav>
  );
});

function SectionEntry({
  icon,
  label,
  count,
  active,
  onClick,
}: {
  icon: IconName;
  label: string;
  count: number;
  active: boolean;
  onClick: () => void;
}) {
  const Glyph = Icon[icon];
  return (
    <button
      type="button"
      class={active ? 'nav-item active' : 'nav-item'}
      aria-current={active ? 'page' : undefined}
      data-full={label}
      onClick={onClick}
    >
      <Glyph />
      <span class="nav-label">{label}</span>
      <span class="nav-count">{count}</span>
    </button>
  );
}

interface GroupEntryProps {
  group: Group;
  count: number;
  active: boolean;
  onClick: (groupId: string) => void;
  onEdit: (group: Group) => void;
}

function GroupEntry({ group, count, active, onClick, onEdit }: GroupEntryProps) {
  const select = () => onClick(group.id);
  return (
    <div
      role="button"
      tabIndex={0}
      class={active ? 'nav-item group-item active' : 'nav-item group-item'}
      aria-current={active ? 'page' : undefined}
      data-full={group.name}
      onClick={select}
      onKeyDown={(e) => {
        // Enter on the edit button inside is that button's own.
        if (e.target === e.currentTarget && (e.key === 'Enter' || e.key === ' ')) {
          e.preventDefault();
          select();
        }
      }}
    >
      <span class="group-dot" style={{ '--group-color': group.color }} />
      <span class="nav-label" data-full={group.name}>
        {group.name}
      </span>
      <span class="nav-count">{count}</span>
      <button
        type="button"
        class="icon-btn small nav-edit"
        title="Modifier le groupe"
        onClick={(e) => {
          e.stopPropagation();
          onEdit(group);
        }}
      >
        <Icon.pencil size={13} />
      </button>
    </div>
  );
}
