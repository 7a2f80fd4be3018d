// The programs the tests call besides the program under test. scripts/install-deps.sh installs every one;
// a missing one fails the tests at once, by name, rather than as a time-out far from its cause.
import { spawnSync } from 'node:child_process';

// Each tool of the tests of the real program, with what it is for.
export const APP_TEST_TOOLS: Record<string, string> = {
  WebKitWebDriver: 'drives the program',
  xdotool: 'finds, unmaps and moves windows, moves the pointer',
  xwininfo: 'reads window geometry',
  xprop: 'reads window size hints',
  import: 'captures a window and counts its colours (ImageMagick)',
  gdbus: 'asks the session bus who owns a name',
  'dbus-run-session': 'gives a program a session bus of its own',
  '/usr/bin/python3': 'runs the stand-in tray host, a file drag source and the close request',
};

export function missingTools(names: readonly string[]): string[] {
  return names.filter((name) => spawnSync('sh', ['-c', 'command -v "$1"', 'sh', name]).status !== 0);
}

// Throws, naming them, when some of the tools are not installed.
export function requireTools(names: readonly string[]): void {
  const missing = missingTools(names);
  if (missing.length > 0) {
    throw new Error(`not installed: ${missing.join(', ')} (scripts/install-deps.sh installs what the tests call)`);
  }
}

// Throws when python3 cannot load the GTK and GIO bindings the helper scripts use.
export function requirePythonBindings(): void {
  const check = spawnSync(
    '/usr/bin/python3',
    [
      '-c',
      'import gi; gi.require_version("Gio", "2.0"); gi.require_version("Gtk", "3.0"); from gi.repository import Gio, Gtk',
    ],
    { encoding: 'utf8' },
  );
  if (check.status !== 0) {
    throw new Error(`python3 cannot load GIO and GTK (python3-gi, gir1.2-gtk-3.0): ${check.stderr.trim()}`);
  }
}
