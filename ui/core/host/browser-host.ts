// The host of the UI alone in a browser (`npm run dev`, the browser tests): the document in local storage,
// and for each command what a browser can do instead, or a fixed answer.
import type { Host } from './host';

const STORAGE_KEY = 'velmora-data';

type Answer = (args: Record<string, unknown>) => unknown;

const answers: Record<string, Answer> = {
  get_data_dir: () => '(navigateur : localStorage)',
  open_task_folder: ({ path }) =>
    alert(`Dossier : Taches\\${(path as string[]).join('\\')} (disponible dans l'application)`),
  export_file: ({ name, content }) => {
    downloadText(name as string, content as string);
    return name;
  },
  get_autostart: () => false,
  // A browser has no notification area to speak of, and nothing to warn about.
  get_tray_available: () => true,
  app_version: () => 'dev',
  // The rolling backups of data.json in "Sauvegardes" exist only with the program; a browser keeps none.
  list_backups: () => [],
  data_changed: () => false,
};

export const browserHost: Host = {
  call: async (command, args) => (answers[command]?.(args) ?? null) as unknown,
  document: {
    keepsBase: false,
    load: async () => localStorage.getItem(STORAGE_KEY),
    // Sent whole: every part is text. A full storage throws, failing the save.
    send: async ({ parts }) => {
      localStorage.setItem(STORAGE_KEY, parts.join(''));
      return { value: null };
    },
  },
  listen: () => () => {},
};

function downloadText(name: string, content: string): void {
  const url = URL.createObjectURL(new Blob([content], { type: 'text/plain' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Revoked later: some browsers read the object URL after click() has returned.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}
