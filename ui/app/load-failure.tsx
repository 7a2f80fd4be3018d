// The page shown in place of the application when the stored document cannot be loaded: the failure as the
// host or the parser wrote it and, when the data folder itself cannot be made or written, that folder's path
// to copy and what to do. The document's theme is unknown here, so the page follows the desktop's.
import { render } from 'preact';
import { LOAD_FAILURE_PREFIX } from '../core/saving/boot';
import { Icon, Logo } from '../widgets';

const FOLDER_FAILURE_PREFIX = 'Impossible de créer ';

// The data folder named by a host failure "Impossible de créer {folder} : {reason}", if it is one. The
// reason, a system message, holds no " : ", while a path may: the last one parts them.
export function unwritableFolder(message: string): string | null {
  const failure = message.startsWith(LOAD_FAILURE_PREFIX) ? message.slice(LOAD_FAILURE_PREFIX.length) : message;
  if (!failure.startsWith(FOLDER_FAILURE_PREFIX)) return null;
  const reasonAt = failure.lastIndexOf(' : ');
  if (reasonAt <= FOLDER_FAILURE_PREFIX.length) return null;
  return failure.slice(FOLDER_FAILURE_PREFIX.length, reasonAt);
}

function LoadFailure({ message }: { message: string }) {
  const folder = unwritableFolder(message);
  return (
    <main class="load-failure" aria-labelledby="load-failure-message">
      <div class="load-failure-card">
        {folder === null ? <Logo size={40} /> : <Icon.folder size={40} class="load-failure-icon" />}
        <h1 id="load-failure-message" class="load-failure-message">
          {message}
        </h1>
        {folder !== null && (
          <>
            <label class="field">
              <span>Dossier des données</span>
              <input
                class="input load-failure-path"
                readOnly
                value={folder}
                aria-describedby="load-failure-message load-failure-help"
                spellcheck={false}
                onFocus={(event) => event.currentTarget.select()}
              />
            </label>
            <p id="load-failure-help" class="load-failure-help">
              Velmora garde vos données dans ce dossier et n'écrit nulle part ailleurs. Vérifiez que votre compte peut
              le créer et y écrire (droits d'accès, disque plein ou en lecture seule), puis fermez cette fenêtre et
              relancez Velmora.
            </p>
          </>
        )}
      </div>
    </main>
  );
}

// Replaces the whole page with the failure page.
export function showLoadFailure(message: string): void {
  const prefersDark = typeof matchMedia === 'function' && matchMedia('(prefers-color-scheme: dark)').matches;
  if (prefersDark) document.documentElement.setAttribute('data-theme', 'dark');
  const page = document.createElement('div');
  page.className = 'load-failure-page';
  document.body.replaceChildren(page);
  render(<LoadFailure message={message} />, page);
  // The path first, to copy it; a screen reader then reads the failure and the advice with it.
  page.querySelector<HTMLInputElement>('.load-failure-path')?.focus();
}
