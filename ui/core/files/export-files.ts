// Writing export files through the host, one after the other, and saying where they went.
import { hostAvailable, hostExportFile } from '../host/bridge';
import type { ExportFile } from './export-stamp';
import { reportError, showToast } from '../feedback';
import { showExport } from './open-folders';

export const SHOW_EXPORT_LABEL = 'Afficher';

// Each file is sent even when an earlier one failed; each failure is reported on its own.
export async function writeExports(files: ExportFile[]): Promise<void> {
  const written: string[] = [];
  for (const file of files) {
    await hostExportFile(file.name, file.text).then(() => written.push(file.name), reportError);
  }
  // In a browser the files are downloads, wherever the browser puts them.
  if (!hostAvailable || written.length === 0) return;
  showToast(`Exporté dans Exports : ${written.join(', ')}`, false, {
    label: SHOW_EXPORT_LABEL,
    run: () => void showExport(written[0]),
  });
}
