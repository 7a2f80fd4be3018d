// What the Windows shell's tests do on the X desktop Wine draws on, as a person or another program would: find
// the window and the tray, click, close a window as its title bar does, and hold the data folder's lock.
import { execFileSync, spawn } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { until, xWindows, xdotool } from './driver.mjs';

const closeHelper = fileURLToPath(new URL('../../../ui/e2e/app/x11-close.py', import.meta.url));
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function mainWindow() {
  const [id] = await until(() => xWindows('Velmora').then((ids) => (ids.length ? ids : undefined)), 'the window');
  return id;
}

export async function trayIconPlace() {
  const [tray] = await until(
    () => xWindows('Wine System Tray').then((ids) => (ids.length ? ids : undefined)),
    'the tray window',
  );
  const info = execFileSync('xwininfo', ['-id', tray]).toString();
  const x = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]);
  const y = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]);
  return { x: x + 10, y: y + 10 }; // the first icon's middle
}

// Clicks as a person does: the pointer comes to rest before the button goes down (Wine's tray drops a click
// that comes with the move).
export async function click(x, y, button) {
  await xdotool('mousemove', String(x), String(y));
  await sleep(300);
  await xdotool('mousedown', String(button));
  await sleep(80);
  await xdotool('mouseup', String(button));
}

// The popup menu of the program's own process: an unnamed X window of velmora.exe's class, two items high.
export function popupMenus() {
  const tree = execFileSync('xwininfo', ['-root', '-tree']).toString();
  return [
    ...tree.matchAll(
      /(0x[0-9a-f]+) \(has no name\): \("velmora\.exe" "velmora\.exe"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/g,
    ),
  ]
    .map(([, id, w, h, x, y]) => ({ id, width: +w, height: +h, x: +x, y: +y }))
    .filter((menu) => menu.height > 20 && menu.width > 40);
}

export async function chooseFromTrayMenu(index) {
  const icon = await trayIconPlace();
  await click(icon.x, icon.y, 3);
  const [menu] = await until(() => (popupMenus().length ? popupMenus() : undefined), 'the tray menu');
  const itemHeight = menu.height / 2;
  await click(menu.x + menu.width / 2, menu.y + itemHeight * index + itemHeight / 2, 1);
}

export function closeWindow(id) {
  execFileSync('/usr/bin/python3', [closeHelper, id]);
}

// Holds the byte-range lock the program takes on data/.velmora.lock, as another copy of it would (Wine's locks
// are the host's record locks).
export function holdLock(folder) {
  const holder = spawn('/usr/bin/python3', [
    '-c',
    'import fcntl,sys,time\nf=open(sys.argv[1],"a+")\nfcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB,1,0)\nprint("held",flush=True)\ntime.sleep(60)',
    join(folder, 'data', '.velmora.lock'),
  ]);
  return new Promise((resolve, reject) => {
    holder.stdout.once('data', () => resolve(holder));
    holder.once('exit', () => reject(new Error('the lock could not be held')));
  });
}

export function lockIsFree(folder) {
  try {
    execFileSync(
      '/usr/bin/python3',
      [
        '-c',
        'import fcntl,sys\nf=open(sys.argv[1],"a+")\nfcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB,1,0)',
        join(folder, 'data', '.velmora.lock'),
      ],
      { stdio: 'ignore' },
    );
    return true;
  } catch {
    return false;
  }
}
