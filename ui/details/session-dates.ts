// How the journal writes the moment of a session, always in local time and in French.

const longDate = new Intl.DateTimeFormat('fr-FR', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
const shortTime = new Intl.DateTimeFormat('fr-FR', { hour: '2-digit', minute: '2-digit' });
const statsDate = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'long', year: 'numeric' });

/** "lundi 3 mars 2025" */
export const formatLongDate = (iso: string): string => longDate.format(new Date(iso));

/** "14:05" */
export const formatTime = (iso: string): string => shortTime.format(new Date(iso));

/** "3 mars 2025" */
export const formatStatsDate = (iso: string): string => statsDate.format(new Date(iso));

/** The local calendar day of a timestamp, as YYYY-MM-DD. */
export function localDayKey(iso: string): string {
  const d = new Date(iso);
  const month = String(d.getMonth() + 1).padStart(2, '0');
  const day = String(d.getDate()).padStart(2, '0');
  return `${String(d.getFullYear()).padStart(4, '0')}-${month}-${day}`;
}
