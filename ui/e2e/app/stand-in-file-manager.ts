// A stand-in for the desktop's file manager: the default handler of folders in desktop folders of its own
// (GIO finds it through XDG_DATA_HOME and XDG_CONFIG_HOME), which records each folder it is asked to open.
// A broken one is declared the same way but cannot be run, as on a desktop whose file manager is gone.
import { chmod, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export interface StandInFileManager {
  env: { XDG_DATA_HOME: string; XDG_CONFIG_HOME: string };
  opened(): Promise<string[]>; // the folders opened so far, in order
  forget(): Promise<void>;
  remove(): Promise<void>;
}

export async function standInFileManager({ broken = false } = {}): Promise<StandInFileManager> {
  const root = await mkdtemp(join(tmpdir(), 'velmora-desktop-'));
  const record = join(root, 'opened.log');
  const handler = join(root, 'open-folder');
  await mkdir(join(root, 'data', 'applications'), { recursive: true });
  await mkdir(join(root, 'config'));
  if (!broken) {
    await writeFile(handler, `#!/bin/sh\nprintf '%s\\n' "$@" >> '${record}'\n`);
    await chmod(handler, 0o755);
  }
  await writeFile(
    join(root, 'data', 'applications', 'velmora-test-files.desktop'),
    `[Desktop Entry]\nType=Application\nName=Fichiers\nExec=${handler} %f\nMimeType=inode/directory;\n`,
  );
  await writeFile(
    join(root, 'config', 'mimeapps.list'),
    '[Default Applications]\ninode/directory=velmora-test-files.desktop\n',
  );
  return {
    env: { XDG_DATA_HOME: join(root, 'data'), XDG_CONFIG_HOME: join(root, 'config') },
    opened: async () => (await readFile(record, 'utf8').catch(() => '')).split('\n').filter(Boolean),
    forget: () => rm(record, { force: true }),
    remove: () => rm(root, { recursive: true, force: true }),
  };
}
