// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { inertAround } from './modal-focus';

describe('the page behind a dialog', () => {
  it('is inert around each open dialog until the last one closes, the toast left alone', () => {
    document.body.innerHTML = `
      <div id="root"><div class="app">
        <header id="bar"></header>
        <div id="body"><aside id="panel"><div id="first"></div></aside></div>
        <div class="toast" id="toast"></div>
      </div></div>`;
    const inert = () => [...document.querySelectorAll('[inert]')].map((e) => e.id).sort();
    const first = document.getElementById('first')!;
    const releaseFirst = inertAround(first);
    expect(inert()).toEqual(['bar']);

    const second = document.createElement('div');
    second.id = 'second';
    document.querySelector('.app')!.append(second);
    const releaseSecond = inertAround(second);
    expect(inert()).toEqual(['bar', 'body']); // the first dialog (inside #body) is behind the second

    releaseSecond();
    expect(inert()).toEqual(['bar']); // still inert for the first dialog
    releaseFirst();
    expect(inert()).toEqual([]);
  });
});
