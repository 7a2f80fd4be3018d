// How the journal writes the moment of a session, always in local time and in French.
import { localDay } from '../../core/dates';

const longDate = new Intl.DateTimeFormat('fr-FR', { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' });
const shortTime = new Intl.DateTimeFormat('fr-FR', { hour: '2-digit', minute: '2-digit' });
const statsDate = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'long', year: 'numeric' });

// "lundi 3 mars 2025"
export const formatLongDate = (iso: string): string => longDate.format(new Date(iso));

// "14:05"
export const formatTime = (iso: string): string => shortTime.format(new Date(iso));

// "3 mars 2025"
export const formatStatsDate = (iso: string): string => statsDate.format(new Date(iso));

// The local calendar day of a timestamp, as YYYY-MM-DD.
export const localDayKey = (iso: string): string => localDay(new Date(iso));
