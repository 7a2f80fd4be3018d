// Opening the data folder and the task folders in the file manager. When none can be started, the error
// names the folder, so that the user can reach it by hand.
import { hostGetDataDir, hostOpenDataFolder, hostOpenTaskFolder, hostShowExport } from '../host/bridge';
import { errorText, showError } from '../feedback';

const TASKS_FOLDER = 'Taches';
const EXPORTS_FOLDER = 'Exports';

// `parts` below the data directory, written with the separator the data directory's own path uses.
export function pathInDataDir(dataDir: string, parts: string[]): string {
  const separator = dataDir.includes('\\') && !dataDir.includes('/') ? '\\' : '/';
  const base = dataDir.endsWith(separator) ? dataDir.slice(0, -1) : dataDir;
  return [base, ...parts].join(separator);
}

function explain(opening: Promise<void>, parts: string[]): Promise<void> {
  return opening.catch(async (failure) => {
    const dataDir = await hostGetDataDir().catch(() => null);
    showError(errorText(failure), dataDir === null ? undefined : pathInDataDir(dataDir, parts));
  });
}

export function openDataFolder(): Promise<void> {
  return explain(hostOpenDataFolder(), []);
}

export function openTaskFolder(path: string[]): Promise<void> {
  return explain(hostOpenTaskFolder(path), [TASKS_FOLDER, ...path]);
}

export function showExport(name: string): Promise<void> {
  return explain(hostShowExport(name), [EXPORTS_FOLDER]);
}
