// The Windows packages, made on Linux: the zip's contents, and the installer installed, started and uninstalled
// under Wine, checked on the prefix's files and registry. Run by scripts/with-wine-desktop.sh.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { promisify } from 'node:util';
import { Program, until, wine } from './driver.mjs';

const run = promisify(execFile);
const packages = process.env.VELMORA_PACKAGES;
const version = '1.0.0';
const uninstallKey = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velmora';

async function windowsFolder(variable) {
  const { stdout } = await run(wine, ['cmd', '/c', `echo %${variable}%`]);
  const { stdout: unix } = await run(wine, ['winepath', '-u', stdout.trim()]);
  return unix.trim();
}

async function registryValue(key, name) {
  try {
    const { stdout } = await run(wine, ['reg', 'query', key, '/v', name]);
    return /REG_\w+\s+(.*)/.exec(stdout)?.[1].trim();
  } catch {
    return undefined;
  }
}

test('the zip holds the program folder', async () => {
  const { stdout } = await run('unzip', ['-Z1', join(packages, `Velmora-${version}-windows-x64.zip`)]);
  assert.deepEqual(stdout.split('\n').filter(Boolean).sort(), [
    'Velmora/',
    'Velmora/WebView2Loader-LICENSE.txt',
    'Velmora/WebView2Loader.dll',
    'Velmora/velmora.exe',
  ]);
});

test('installs for the user alone, starts, and uninstalls keeping the data', async () => {
  const programs = join(await windowsFolder('LOCALAPPDATA'), 'Programs', 'Velmora');
  const startMenu = join(await windowsFolder('APPDATA'), 'Microsoft', 'Windows', 'Start Menu', 'Programs');
  const installer = join(packages, `Velmora-${version}-installation.exe`);
  await run(wine, [installer, '/S']);
  // A 32-bit stub would exit 0 having done nothing under wine64: the files say whether it ran.
  for (const file of ['velmora.exe', 'WebView2Loader.dll', 'Desinstaller.exe']) {
    assert.ok(existsSync(join(programs, file)), `${file} installed`);
  }
  assert.ok(existsSync(join(startMenu, 'Velmora.lnk')), 'the Start-menu entry');
  assert.equal(await registryValue(uninstallKey, 'DisplayName'), 'Velmora');
  assert.equal(await registryValue(uninstallKey, 'DisplayVersion'), version);

  // Started, it takes its data folder beside itself, then stops for want of the WebView2 runtime.
  const started = await Program.start(programs);
  assert.equal(await started.exited, 1);
  assert.match(started.stderr, /^Erreur au lancement de Velmora: le moteur WebView2 est introuvable/);
  assert.ok(existsSync(join(programs, 'data', '.velmora.lock')));
  mkdirSync(join(programs, 'data', 'Taches'), { recursive: true });
  writeFileSync(join(programs, 'data', 'data.json'), '{"version":1,"tasks":[]}');
  mkdirSync(join(programs, 'WebView2'), { recursive: true });

  // The uninstaller copies itself away and runs from there: its effects are waited for.
  await run(wine, [join(programs, 'Desinstaller.exe'), '/S']);
  await until(() => !existsSync(join(programs, 'Desinstaller.exe')), 'the uninstaller done', 30000);
  for (const file of ['velmora.exe', 'WebView2Loader.dll', 'WebView2']) {
    assert.equal(existsSync(join(programs, file)), false, `${file} removed`);
  }
  assert.ok(existsSync(join(programs, 'data', 'data.json')), 'the data kept');
  assert.ok(existsSync(join(programs, 'data', 'Taches')), 'the task folders kept');
  assert.equal(existsSync(join(startMenu, 'Velmora.lnk')), false);
  assert.equal(await registryValue(uninstallKey, 'DisplayName'), undefined);
});
