// Tables every view shares: statuses, importance levels, view kinds and the group palette. Each is
// written once; the lookups by id are derived from it.
import type { TaskStatus, ViewKind } from './document';

// One member of every entry of a table, by that entry's key.
function lookUp<E, K extends keyof E, V extends keyof E>(table: readonly E[], key: K, value: V) {
  return Object.fromEntries(table.map((entry) => [entry[key], entry[value]])) as Readonly<
    Record<E[K] & PropertyKey, E[V]>
  >;
}

export const statuses: readonly { id: TaskStatus; label: string }[] = [
  { id: 'todo', label: 'À faire' },
  { id: 'inprogress', label: 'En cours' },
  { id: 'done', label: 'Terminé' },
];

export const statusLabels: Readonly<Record<TaskStatus, string>> = lookUp(statuses, 'id', 'label');

// From the most to the least important; menus list them in this order.
export const importanceLevels: readonly { value: number; label: string; color: string }[] = [
  { value: 5, label: 'Critique', color: '#C9372C' },
  { value: 4, label: 'Haute', color: '#E56910' },
  { value: 3, label: 'Moyenne', color: '#B38600' },
  { value: 2, label: 'Basse', color: '#1D7AFC' },
  { value: 1, label: 'Minime', color: '#6B778C' },
];

export const importanceLabels: Readonly<Record<number, string>> = lookUp(importanceLevels, 'value', 'label');

export const viewKinds: readonly { id: ViewKind; label: string }[] = [
  { id: 'list', label: 'Liste' },
  { id: 'board', label: 'Tableau' },
  { id: 'groups', label: 'Groupes' },
  { id: 'timeline', label: 'Chronologie' },
];

export const groupPalette: readonly string[] = [
  '#0C66E4',
  '#1F845A',
  '#E2B203',
  '#C9372C',
  '#6E5DC6',
  '#1D7AFC',
  '#E56910',
  '#AE4787',
  '#22A06B',
  '#626F86',
];
