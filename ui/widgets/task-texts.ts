// Texts of the details panel that depend on counts and on the kind of task.

export const DATE_ORDER_ERROR = 'La date de fin doit être postérieure à la date de début.';

// Noun of the work recorded about a task: sub-tasks have sub-sessions, top-level tasks sessions.
export function sessionNoun(isSubtask: boolean): string {
  return isSubtask ? 'sous-session' : 'session de travail';
}

// "Aucune session de travail", "1 sous-session", "2 sessions de travail", "3 sous-sessions".
export function sessionCountLabel(count: number, isSubtask: boolean): string {
  const noun = sessionNoun(isSubtask);
  if (count <= 0) return `Aucune ${noun}`;
  return `${count} ${count > 1 ? noun.replace('session', 'sessions') : noun}`;
}

export function sessionHint(count: number): string {
  return count > 0 ? "Voir l'historique" : 'Créer une session';
}

export function archiveTitle(descendantCount: number): string {
  return descendantCount >= 1 ? `Archiver (avec ${descendantCount} sous-tâche(s))` : 'Archiver';
}

export function deleteTitle(title: string): string {
  return `Supprimer « ${title} » ?`;
}

export function deleteMessage(isSubtask: boolean, descendantCount: number): string {
  const subject = isSubtask ? 'La sous-tâche' : 'La tâche';
  const clause = descendantCount >= 1 ? ` et ses ${descendantCount} sous-tâche(s)` : '';
  return `${subject}${clause} seront définitivement supprimées de l'application. Les dossiers et leurs fichiers sont conservés sur le disque.`;
}

// Both days set and the end before the start; YYYY-MM-DD texts compare in calendar order.
export function datesInConflict(start: string | null, end: string | null): boolean {
  return !!start && !!end && end < start;
}
