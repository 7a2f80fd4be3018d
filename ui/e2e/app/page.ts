// Starting the real program on a stored document, and reading and clicking its page by CSS selector.
import { type App, startApp } from '../harness/webdriver';

// Starts the program with `document` as its data.json and waits until the page expression `ready` holds.
export async function startOnDocument(document: unknown, ready: string): Promise<App> {
  const app = await startApp({ files: { 'data.json': JSON.stringify(document, null, 2) } });
  await app.waitFor(ready);
  return app;
}

// The text of the first element matching `css`, or null when there is none.
export const textOf = (app: App, css: string) =>
  app.execute<string | null>(`return document.querySelector(arguments[0])?.textContent ?? null`, css);

// Clicks the first element matching `css` whose text includes `text`.
export async function clickText(app: App, css: string, text: string) {
  const index = await app.execute<number>(
    `return [...document.querySelectorAll(arguments[0])].findIndex((e) => e.textContent.includes(arguments[1]))`,
    css,
    text,
  );
  if (index < 0) throw new Error(`no ${css} showing ${text}`);
  await app.click((await app.findAll(css))[index]);
}
