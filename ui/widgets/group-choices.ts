import type { Group } from '../core/document/document';
import type { ListboxOption } from './listbox-keys';

export const NO_GROUP = 'Aucun groupe';

// The entries of a group drop-down: "Aucun groupe" (no group), then every group in document order.
export function groupChoices(groups: readonly Group[]): ListboxOption[] {
  return [{ value: '', label: NO_GROUP }, ...groups.map((g) => ({ value: g.id, label: g.name }))];
}
