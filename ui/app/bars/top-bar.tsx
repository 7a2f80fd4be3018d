// The top bar: logo, search, create and settings.
import { memo } from 'preact/compat';
import { actions } from '../../core/actions';
import { useSelect } from '../../hooks/use-store';
import { Icon, Logo } from '../../widgets';

export interface TopBarProps {
  search: string;
  onSearch: (text: string) => void;
  onCreate: () => void;
  onSettings: () => void;
}

export const TopBar = memo(function TopBar({ search, onSearch, onCreate, onSettings }: TopBarProps) {
  const theme = useSelect((d) => d.settings.theme);
  const dark = theme === 'dark';
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    onSearch('');
    (event.currentTarget as HTMLInputElement).blur();
  };
  return (
    <header class="topbar">
      <div class="topbar-brand">
        <Logo size={24} /> Velmora
      </div>
      <div class="topbar-center">
        <label class="search">
          <Icon.search />
          <input
            id="global-search"
            type="text"
            placeholder="Rechercher (titre, description)"
            value={search}
            onInput={(e) => onSearch(e.currentTarget.value)}
            onKeyDown={onKeyDown}
          />
        </label>
        <button type="button" class="btn btn-primary" title="Créer une tâche (C)" onClick={onCreate}>
          <Icon.plus /> Créer
        </button>
      </div>
      <div class="topbar-right">
        <button
          type="button"
          class="icon-btn"
          title={dark ? 'Passer en mode jour' : 'Passer en mode nuit'}
          onClick={() => actions.setTheme(dark ? 'light' : 'dark')}
        >
          {dark ? <Icon.sun /> : <Icon.moon />}
        </button>
        <button type="button" class="icon-btn" title="Paramètres" onClick={onSettings}>
          <Icon.gear />
        </button>
      </div>
    </header>
  );
});
