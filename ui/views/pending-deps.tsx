// TEMPORARY: the actions and exports the views call, until the core actions land; nothing here ships.
import type { Group } from '../core/document';
import { hostExportFile } from '../core/bridge';
import { reportError } from '../core/feedback';
import { commit, getDocument } from '../core/store';
import { actions as interimActions } from './interim-store';

export const actions = {
  ...interimActions,
  addGroup(name: string, color: string) {
    const group: Group = { id: crypto.randomUUID(), name, color };
    commit((d) => ({ ...d, groups: [...d.groups, group] }));
    return group;
  },
  updateGroup(id: string, changes: Partial<Group>) {
    commit((d) => ({ ...d, groups: d.groups.map((g) => (g.id === id ? { ...g, ...changes } : g)) }));
  },
  deleteGroup(id: string) {
    commit((d) => ({
      ...d,
      groups: d.groups.filter((g) => g.id !== id),
      tasks: d.tasks.map((t) => (t.groupId === id ? { ...t, groupId: null } : t)),
    }));
  },
  setCloseToTray(v: boolean) {
    commit((d) => ({ ...d, settings: { ...d.settings, closeToTray: v } }), false);
  },
  importData(_text: string, _mode: string): number {
    throw new Error('pas encore');
  },
};
export async function exportBackup(doc = getDocument()) {
  await hostExportFile('Velmora-sauvegarde.json', JSON.stringify(doc)).catch(reportError);
}
export async function exportCsv(_doc = getDocument()) {
  await hostExportFile('Velmora-taches.csv', '').catch(reportError);
  await hostExportFile('Velmora-sessions.csv', '').catch(reportError);
}
