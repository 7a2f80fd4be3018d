// The local date and time of an export, as used in the export file names: YYYY-MM-DD-HHMM.
import { localDay } from '../dates';

export function exportStamp(at: Date = new Date()): string {
  return `${localDay(at)}-${String(at.getHours()).padStart(2, '0')}${String(at.getMinutes()).padStart(2, '0')}`;
}

export interface ExportFile {
  name: string;
  text: string;
}
