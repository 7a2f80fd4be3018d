// The Windows shell under Wine, with its stand-in web view: start-up, the window, the tray, single instance,
// the page's files, navigation and calls, the data files, crashes, the lock and the start-up failure.
// Run by scripts/with-wine-desktop.sh (VELMORA_DPI says the prefix's resolution; only the placement test
// runs at another than 96).
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import {
  copyFileSync,
  existsSync,
  readFileSync,
  unlinkSync,
  writeFileSync,
} from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import {
  Program,
  isMapped,
  origin,
  programFolder,
  until,
  xWindows,
  xdotool,
} from "./driver.mjs";

const dpi = Number(process.env.VELMORA_DPI ?? 96);
const realProgram = process.env.VELMORA_EXE; // velmora.exe, when the WebView2 SDK was there to build it
const closeHelper = fileURLToPath(
  new URL("../../../ui/e2e/app/x11-close.py", import.meta.url),
);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function mainWindow() {
  const [id] = await until(
    () => xWindows("Velmora").then((ids) => (ids.length ? ids : undefined)),
    "the window",
  );
  return id;
}

async function trayIconPlace() {
  const [tray] = await until(
    () =>
      xWindows("Wine System Tray").then((ids) =>
        ids.length ? ids : undefined,
      ),
    "the tray window",
  );
  const info = execFileSync("xwininfo", ["-id", tray]).toString();
  const x = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)[1]);
  const y = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)[1]);
  return { x: x + 10, y: y + 10 }; // the first icon's middle
}

// Clicks as a person does: the pointer comes to rest before the button goes down (Wine's tray drops a click
// that comes with the move).
async function click(x, y, button) {
  await xdotool("mousemove", String(x), String(y));
  await sleep(300);
  await xdotool("mousedown", String(button));
  await sleep(80);
  await xdotool("mouseup", String(button));
}

// The popup menu of the program's own process: an unnamed X window of velmora.exe's class, two items high.
function popupMenus() {
  const tree = execFileSync("xwininfo", ["-root", "-tree"]).toString();
  return [
    ...tree.matchAll(
      /(0x[0-9a-f]+) \(has no name\): \("velmora\.exe" "velmora\.exe"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)/g,
    ),
  ]
    .map(([, id, w, h, x, y]) => ({ id, width: +w, height: +h, x: +x, y: +y }))
    .filter((menu) => menu.height > 20 && menu.width > 40);
}

async function chooseFromTrayMenu(index) {
  const icon = await trayIconPlace();
  await click(icon.x, icon.y, 3);
  const [menu] = await until(
    () => (popupMenus().length ? popupMenus() : undefined),
    "the tray menu",
  );
  const itemHeight = menu.height / 2;
  await click(
    menu.x + menu.width / 2,
    menu.y + itemHeight * index + itemHeight / 2,
    1,
  );
}

function closeWindow(id) {
  execFileSync("/usr/bin/python3", [closeHelper, id]);
}

// Holds the byte-range lock the program takes on data/.velmora.lock, as another copy of it would (Wine's locks
// are the host's record locks).
function holdLock(folder) {
  const holder = spawn("/usr/bin/python3", [
    "-c",
    'import fcntl,sys,time\nf=open(sys.argv[1],"a+")\nfcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB,1,0)\nprint("held",flush=True)\ntime.sleep(60)',
    join(folder, "data", ".velmora.lock"),
  ]);
  return new Promise((resolve, reject) => {
    holder.stdout.once("data", () => resolve(holder));
    holder.once("exit", () => reject(new Error("the lock could not be held")));
  });
}

function lockIsFree(folder) {
  try {
    execFileSync(
      "/usr/bin/python3",
      [
        "-c",
        'import fcntl,sys\nf=open(sys.argv[1],"a+")\nfcntl.lockf(f,fcntl.LOCK_EX|fcntl.LOCK_NB,1,0)',
        join(folder, "data", ".velmora.lock"),
      ],
      { stdio: "ignore" },
    );
    return true;
  } catch {
    return false;
  }
}

describe("the window at the prefix resolution", () => {
  test(`opens centred in the work area at ${dpi} dpi, scaled and no larger than the area`, async () => {
    const program = await Program.start(programFolder());
    try {
      await program.loaded();
      const window = await program.describe();
      assert.equal(window.dpi, dpi);
      const [left, top, right, bottom] = window.rect;
      const [areaLeft, areaTop, areaRight, areaBottom] = window.workArea;
      const width = Math.min(
        Math.round((1360 * dpi) / 96),
        areaRight - areaLeft,
      );
      const height = Math.min(
        Math.round((840 * dpi) / 96),
        areaBottom - areaTop,
      );
      assert.deepEqual([right - left, bottom - top], [width, height]);
      assert.ok(
        Math.abs(left - areaLeft - (areaRight - right)) <= 1,
        "centred across",
      );
      assert.ok(
        Math.abs(top - areaTop - (areaBottom - bottom)) <= 1,
        "centred down",
      );
      assert.equal(window.visible, true);
    } finally {
      await program.stop();
    }
  });
});

describe("a shown start", { skip: dpi !== 96 }, () => {
  let folder;
  let program;
  // The page shown now: each load makes a new one.
  const page = () => program.page;
  before(async () => {
    folder = programFolder();
    program = await Program.start(folder);
    await program.loaded();
  });
  after(() => program.stop());

  test("installs the bridge before the first page, then loads the start page and shows the window", async () => {
    const kinds = program.lines.map((line) => line.kind);
    const firstNavigation = kinds.indexOf("navigate");
    assert.ok(
      kinds.indexOf("script") >= 0 && kinds.indexOf("script") < firstNavigation,
      kinds.join(),
    );
    const start = program.lines[firstNavigation];
    assert.equal(start.uri, `${origin}/index.html`);
    assert.equal(start.status, 200);
    assert.equal(start.contentType, "text/html; charset=utf-8");
    assert.match(start.body, /<div id="app"|<script/);
    const window = await mainWindow();
    await until(() => isMapped(window), "the window mapped");
    const bounds = program.lines
      .filter((line) => line.kind === "bounds")
      .at(-1);
    assert.ok(
      bounds.width > 1000 && bounds.height > 600,
      JSON.stringify(bounds),
    );
  });

  test("serves the bundle at the private origin with its types, and nothing else", async () => {
    const script = /src="([^"]+\.js)"/.exec(
      program.lines.find((l) => l.kind === "navigate").body,
    )[1];
    const style = /href="([^"]+\.css)"/.exec(
      program.lines.find((l) => l.kind === "navigate").body,
    )[1];
    const cases = [
      [`${origin}/`, 200, "text/html; charset=utf-8"],
      [`${origin}${script}`, 200, "text/javascript; charset=utf-8"],
      [`${origin}${style}?v=1#x`, 200, "text/css; charset=utf-8"],
      [`${origin}/stopped.html`, 200, "text/html; charset=utf-8"],
      [`${origin}/missing.js`, 404, "text/plain; charset=utf-8"],
      [`${origin}/../index.html`, 404, "text/plain; charset=utf-8"],
      [
        "https://velmora.local.example/index.html",
        404,
        "text/plain; charset=utf-8",
      ],
      ["https://example.com/index.html", 404, "text/plain; charset=utf-8"],
    ];
    for (const [uri, status, type] of cases) {
      const response = await program.fetch(uri);
      assert.deepEqual(
        [response.status, response.contentType],
        [status, type],
        uri,
      );
    }
    const posted = await program.fetch(`${origin}/index.html`, "POST");
    assert.equal(posted.status, 404);
  });

  test("keeps navigation to the app origin", async () => {
    const cases = [
      [`${origin}/index.html#task`, true],
      ["https://example.com/", false],
      ["https://velmora.local.example/", false],
      ["https://velmora.local@example.com/", false],
      ["http://velmora.local/", false],
      ["file:///C:/windows/win.ini", false],
    ];
    for (const [uri, allowed] of cases)
      assert.equal((await program.navigation(uri)).allowed, allowed, uri);
  });

  test("answers the page through the bridge, with its token, from its origin only", async () => {
    assert.equal(await page().invoke("app_version"), "1.0.0");
    await assert.rejects(page().invoke("no_such_command"), /not found/);
    // A call without the token, and calls from elsewhere or without an id: refused, or never answered.
    const from = program.lines.length;
    program.send({
      do: "post",
      source: `${origin}/index.html`,
      message: '99:{"token":"x","command":"app_version"}',
    });
    const refused = await until(
      () => program.lines.slice(from).find((l) => l.kind === "post"),
      "the refusal",
    );
    assert.deepEqual(JSON.parse(refused.json), {
      id: 99,
      answer: { ok: false, error: "Appel refusé" },
    });
    const token = /const token = '([^']+)'/.exec(program.scripts[0])[1];
    const call = JSON.stringify({ token, command: "app_version" });
    const quiet = program.lines.length;
    program.send({
      do: "post",
      source: "https://example.com/",
      message: `7:${call}`,
    });
    program.send({
      do: "post",
      source: "https://velmora.local.example/",
      message: `8:${call}`,
    });
    program.send({ do: "post", source: `${origin}/index.html`, message: call });
    program.send({
      do: "post",
      source: `${origin}/index.html`,
      message: `0:${call}`,
    });
    program.send({
      do: "post",
      source: `${origin}/index.html`,
      message: `10:${call}`,
    });
    const answered = await until(
      () => program.lines.slice(quiet).filter((l) => l.kind === "post"),
      "an answer",
    );
    await sleep(300);
    const answers = program.lines.slice(quiet).filter((l) => l.kind === "post");
    assert.deepEqual(
      answers.map((l) => JSON.parse(l.json).id),
      [10],
      `only the well-formed call from the app's origin: ${answered.length}`,
    );
  });

  test("saves and loads the document through the Windows file calls", async () => {
    assert.equal(
      await page().context.velmoraHost.loadDocument(),
      null,
      "no document yet",
    );
    const document = JSON.stringify({
      version: 1,
      tasks: [{ id: "t1", title: "Écrire à Zoé « vite »" }],
    });
    await page().invoke("save_data", { json: document });
    assert.equal(
      readFileSync(join(folder, "data", "data.json"), "utf8"),
      document,
    );
    assert.equal(existsSync(join(folder, "data", "data.json.tmp")), false);
    assert.equal(await page().invoke("load_data"), document);
    assert.equal(await page().context.velmoraHost.loadDocument(), document);
    // The document's address answers the bridge's token only.
    for (const headers of [{}, { "Velmora-Token": "x" }]) {
      const refused = await program.fetch(`${origin}/document`, "GET", headers);
      assert.deepEqual([refused.status, refused.body], [403, "Appel refusé"]);
    }
    const dataDir = await page().invoke("get_data_dir");
    assert.match(dataDir, /^[A-Z]:\\.*\\data$/);
  });

  test("tells the page when another program changes the document", async () => {
    const from = program.lines.length;
    writeFileSync(
      join(folder, "data", "data.json"),
      JSON.stringify({ version: 1, tasks: [] }),
    );
    const told = await program.next("execute", from);
    assert.equal(
      told.script,
      "window.dispatchEvent(new Event('velmora-data-changed'));",
    );
  });

  test("reloads a crashed page, and shows the stopped page when it crashes again at once", async () => {
    let from = program.lines.length;
    program.send({ do: "crash" });
    assert.equal(
      (await program.next("navigate", from)).uri,
      `${origin}/index.html`,
    );
    from = program.lines.length;
    program.send({ do: "crash" });
    const stopped = await program.next("navigate", from);
    assert.equal(stopped.uri, `${origin}/stopped.html`);
    assert.match(
      stopped.body,
      /L'affichage de Velmora s'est arrêté\. Vos données sont enregistrées\./,
    );
    assert.match(
      stopped.body,
      /location\.replace\('https:\/\/velmora\.local\/index\.html'\)/,
    );
    // "Recharger": the stopped page goes back to the start, where the bridge answers again.
    from = program.lines.length;
    program.send({ do: "navigate", uri: `${origin}/index.html` });
    assert.equal((await program.next("navigate", from)).status, 200);
    assert.equal(await page().invoke("app_version"), "1.0.0");
  });

  test("holds the data folder lock while it runs", () => {
    assert.equal(lockIsFree(folder), false);
  });

  test("closes to the tray when asked, and comes back with a left click on the icon", async () => {
    await page().invoke("set_close_to_tray", { enabled: true });
    const window = await mainWindow();
    closeWindow(window);
    await until(
      async () => !(await program.describe()).visible,
      "the window hidden",
    );
    assert.equal(await isMapped(window), false);
    assert.equal(program.process.exitCode, null);
    const icon = await trayIconPlace();
    await click(icon.x, icon.y, 1);
    await until(
      async () => (await program.describe()).visible,
      "the window back",
    );
    assert.ok(await isMapped(window));
  });

  test("puts its icon back when Explorer starts again, lost or still known", async () => {
    for (const iconLost of [true, false]) {
      const from = program.lines.length;
      program.send({ do: "explorerRestart", iconLost });
      await program.next("explorerRestarted", from);
      closeWindow(await mainWindow());
      await until(
        async () => !(await program.describe()).visible,
        "the window hidden",
      );
      const icon = await trayIconPlace();
      await click(icon.x, icon.y, 1);
      await until(
        async () => (await program.describe()).visible,
        `the window back (icon lost: ${iconLost})`,
      );
    }
  });

  test("opens from the tray menu, and quits from it whatever the close setting", async () => {
    closeWindow(await mainWindow());
    await until(
      async () => !(await program.describe()).visible,
      "the window hidden",
    );
    await chooseFromTrayMenu(0); // "Ouvrir Velmora"
    await until(
      async () => (await program.describe()).visible,
      "the window opened from the menu",
    );
    await chooseFromTrayMenu(1); // "Quitter"
    assert.equal(await program.exited, 0);
    await until(async () => lockIsFree(folder), "the lock released");
  });
});

describe("starts", { skip: dpi !== 96 }, () => {
  test("ends when its window is closed before the page asks to keep it in the tray", async () => {
    const folder = programFolder();
    const program = await Program.start(folder);
    await program.loaded();
    closeWindow(await mainWindow());
    assert.equal(await program.exited, 0);
    assert.ok(lockIsFree(folder), "the lock released");
  });

  test("shown for an argument that is not exactly --autostart", async () => {
    const program = await Program.start(programFolder(), [
      "--Autostart",
      "--autostart=1",
      "autostart",
    ]);
    try {
      await program.loaded();
      await until(
        async () => (await program.describe()).visible,
        "the window shown",
      );
    } finally {
      await program.stop();
    }
  });

  test("with --autostart, stays hidden with its icon in the tray", async () => {
    const program = await Program.start(programFolder(), ["--autostart"]);
    try {
      await program.loaded();
      await trayIconPlace();
      const window = await program.describe();
      assert.deepEqual([window.visible, window.iconic], [false, false]);
    } finally {
      await program.stop();
    }
  });

  test("a second start hands over to the first and brings its window, and gives up when it is busy", async () => {
    const first = await Program.start(programFolder(), ["--autostart"]);
    try {
      await first.loaded();
      const secondFolder = programFolder();
      const second = await Program.start(secondFolder, ["un", "argument"]);
      assert.equal(await second.exited, 0);
      assert.equal(second.socket, undefined, "the second start made no view");
      assert.equal(
        existsSync(join(secondFolder, "data", ".velmora.lock")),
        false,
        "nor touched its data",
      );
      await until(
        async () => (await first.describe()).visible,
        "the first window shown",
      );
      // Minimised through the window manager, a second launch restores it, and its view draws again.
      await xdotool("windowminimize", await mainWindow());
      await until(
        async () => (await first.describe()).iconic,
        "the window minimised",
      );
      const hiddenView = first.lines.length;
      assert.equal(await (await Program.start(programFolder())).exited, 0);
      await until(
        async () => !(await first.describe()).iconic,
        "the window restored",
      );
      assert.ok(
        first.lines
          .slice(hiddenView)
          .some((l) => l.kind === "visible" && l.visible),
      );
      // Busy for four seconds: the later start waits about one, then ends without it.
      const from = first.lines.length;
      first.send({ do: "block", milliseconds: 4000 });
      await sleep(200);
      const started = Date.now();
      const third = await Program.start(programFolder());
      assert.equal(await third.exited, 0);
      assert.ok(
        Date.now() - started < 3500,
        `gave up after ${Date.now() - started} ms`,
      );
      assert.equal(
        first.lines.slice(from).some((l) => l.kind === "unblocked"),
        false,
        "before the first was free",
      );
    } finally {
      await first.stop();
    }
  });

  test("says so and ends when another program holds the data folder", async () => {
    const folder = programFolder();
    const holder = await holdLock(folder);
    try {
      const program = await Program.start(folder);
      assert.equal(await program.exited, 1);
      assert.match(
        program.stderr,
        /Velmora est déjà ouvert sur ce dossier de données\./,
      );
      assert.equal(program.socket, undefined);
      assert.equal(existsSync(join(folder, "data", "data.json")), false);
    } finally {
      holder.kill();
    }
  });

  test("reports a web view that cannot be made and ends with a failure", async () => {
    const program = await Program.start(programFolder(), [], {
      VELMORA_STANDIN_FAIL: "le moteur est introuvable",
    });
    assert.equal(await program.exited, 1);
    assert.match(
      program.stderr,
      /^Erreur au lancement de Velmora: le moteur est introuvable\r?\n$/,
    );
    assert.deepEqual(await xWindows("Velmora"), []);
  });

  // The real program: Wine has no WebView2 runtime, which velmora.exe must report rather than hang or vanish.
  test(
    "velmora.exe says when the WebView2 runtime or its loader is missing",
    { skip: !realProgram },
    async () => {
      const folder = programFolder();
      copyFileSync(realProgram, join(folder, "velmora.exe"));
      copyFileSync(
        join(dirname(realProgram), "WebView2Loader.dll"),
        join(folder, "WebView2Loader.dll"),
      );
      const cases = [
        [
          true,
          /^Erreur au lancement de Velmora: le moteur WebView2 est introuvable \(0x[0-9A-F]{8}\)\r?\n$/,
        ],
        [
          false,
          /^Erreur au lancement de Velmora: WebView2Loader\.dll est introuvable à côté de velmora\.exe\r?\n$/,
        ],
      ];
      for (const [withLoader, message] of cases) {
        if (!withLoader) unlinkSync(join(folder, "WebView2Loader.dll"));
        const program = await Program.start(folder);
        assert.equal(await program.exited, 1);
        assert.match(program.stderr, message);
        assert.deepEqual(await xWindows("Velmora"), []);
      }
    },
  );
});
