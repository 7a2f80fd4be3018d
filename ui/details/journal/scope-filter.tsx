// The history's "Sessions de :" menu: all sessions of the top-level task, only its own points, or
// only one sub-task's. Once opened it stays built and is only hidden when closed (see `MenuPopover`).
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Task } from '../../core/document/document';
import { Icon } from '../../widgets';
import { stillWhileClosed, useKeptOpen } from '../../widgets/kept-popup';
import { scopeEntryCount, subSessionCounts } from './popover-counts';
import type { TreeEntry } from '../../core/document/tree';
import { MenuPopover, MenuToggle } from './menu-toggle';
import { useOutsideClose } from './use-outside-close';
import { useRevealMore } from '../../hooks/use-reveal-more';

export interface ScopeFilterProps {
  scope: TreeEntry[];
  colors: Map<string, string>;
  byId: Map<string, Task>;
  value: string | null;
  onChange: (value: string | null) => void;
}

// A history of thousands of sub-tasks lists them a hundred at a time as the user scrolls the menu.
const LIST_CHUNK = 100;

interface Option {
  value: string | null;
  label: string;
  count: number;
  color?: string;
  depth: number;
}

export function ScopeFilter({ scope, colors, byId, value, onChange }: ScopeFilterProps) {
  const [open, built, setOpen] = useKeptOpen(); // the menu
  const anchor = useRef<HTMLDivElement>(null);
  useOutsideClose(open, anchor, () => setOpen(false));
  const chosen = value === null ? undefined : byId.get(value);

  return (
    <div class="menu-anchor scope-filter" ref={anchor}>
      <MenuToggle open={open} onToggle={() => setOpen(!open)}>
        <span class="muted">Sessions de :</span>
        {value !== null && <span class="scope-dot" style={{ '--scope-color': colors.get(value) }} />}
        <span class="scope-filter-label">{chosen?.title ?? 'Toutes les tâches'}</span>
        <Icon.chevronDown size={14} />
      </MenuToggle>
      {built && (
        <ScopeMenu
          open={open}
          scope={scope}
          colors={colors}
          value={value}
          onClose={() => setOpen(false)}
          onPick={(picked) => {
            onChange(picked);
            setOpen(false);
          }}
        />
      )}
    </div>
  );
}

interface ScopeMenuProps extends Omit<ScopeFilterProps, 'byId' | 'onChange'> {
  open: boolean;
  onClose: () => void;
  onPick: (value: string | null) => void;
}

const ScopeMenu = stillWhileClosed(function ScopeMenu({ open, scope, colors, value, onClose, onPick }: ScopeMenuProps) {
  const options = useMemo(() => scopeOptions(scope, colors), [scope, colors]);
  const [drawn, setDrawn] = useState(LIST_CHUNK);
  const more = useRevealMore(open && options.length > drawn, drawn, () => setDrawn(drawn + LIST_CHUNK));
  const list = useRef<HTMLDivElement>(null);
  // Each opening starts at the top of the list, as a menu just built would.
  useEffect(() => {
    if (open) return;
    setDrawn(LIST_CHUNK);
    if (list.current) list.current.scrollTop = 0;
  }, [open]);
  return (
    <MenuPopover open={open} label="Afficher les sessions de" class="left">
      <div class="popover-header">
        <span>Afficher les sessions de</span>
        <button type="button" class="icon-btn small" title="Fermer" onClick={onClose}>
          <Icon.cross size={12} />
        </button>
      </div>
      <div ref={list} class="popover-list radio-list" role="radiogroup" aria-label="Afficher les sessions de">
        {options.slice(0, drawn).map((option) => {
          const checked = option.value === value;
          return (
            <button
              type="button"
              key={option.value ?? ''}
              role="radio"
              aria-checked={checked}
              class={checked ? 'checked' : undefined}
              onClick={() => onPick(option.value)}
            >
              <span class="radio" />
              {option.depth > 0 && <span class="scope-indent" style={{ width: `${16 * option.depth}px` }} />}
              {option.color && <span class="scope-dot" style={{ '--scope-color': option.color }} />}
              <span class="popover-item-title" data-full={option.label}>
                {option.label}
              </span>
              <span class="spacer" />
              <span class="muted small">{option.count}</span>
            </button>
          );
        })}
        {options.length > drawn && <div ref={more} class="popover-more" />}
      </div>
    </MenuPopover>
  );
});

function scopeOptions(scope: TreeEntry[], colors: Map<string, string>): Option[] {
  const root = scope[0].task;
  const counts = subSessionCounts(root);
  const options: Option[] = [{ value: null, label: 'Toutes les tâches', count: root.sessions.length, depth: 0 }];
  for (const { task, depth } of scope) {
    options.push({
      value: task.id,
      label: task.id === root.id ? `${task.title} (tâche)` : task.title,
      count: scopeEntryCount(task, root, counts),
      color: colors.get(task.id),
      depth,
    });
  }
  return options;
}
