// The WebDriver harness itself on the real program, as the UI's scenarios use it.
import { afterAll, beforeAll, expect, test } from 'vitest';
import { type App, closeAllApps, startApp } from '../harness/webdriver';

let app: App;

beforeAll(async () => {
  app = await startApp();
});

afterAll(closeAllApps);

test('finds, types, clicks and reads elements of the page', async () => {
  await app.execute(`
    const form = document.createElement('div');
    form.id = 'probe';
    form.innerHTML = '<input id="probe-input"><button id="probe-button">Essai</button><output id="probe-out"></output>';
    document.body.append(form);
    form.querySelector('button').addEventListener('click', () => {
      form.querySelector('output').textContent = 'cliqué : ' + form.querySelector('input').value;
    });`);
  await app.type('#probe-input', 'Écrire le rapport');
  await app.click(await app.find('#probe-button'));
  expect(await app.text('#probe-out')).toBe('cliqué : Écrire le rapport');
  expect(await app.findAll('#probe input, #probe button')).toHaveLength(2);
});

// A drag source and a drop target above the application, recording what the page sees.
const dragProbe = `
  document.getElementById('drag-probe')?.remove();
  const area = document.createElement('div');
  area.id = 'drag-probe';
  area.style.cssText = 'position:fixed;left:80px;top:80px;z-index:99999;background:#fff';
  area.innerHTML = '<div id="drag-from" draggable="true" style="width:120px;height:40px">A</div>' +
    '<div id="drag-to" style="margin-top:80px;width:200px;height:80px">B</div>';
  document.body.append(area);
  window.velmoraDrag = [];
  area.querySelector('#drag-from').addEventListener('dragstart', (e) => {
    velmoraDrag.push('dragstart');
    e.dataTransfer.setData('text/plain', 'A1B2C3');
  });
  const to = area.querySelector('#drag-to');
  to.addEventListener('dragover', (e) => e.preventDefault());
  to.addEventListener('drop', (e) => {
    e.preventDefault();
    velmoraDrag.push('drop ' + e.dataTransfer.getData('text/plain'));
  });`;

test.each(['drag', 'pointerDrag'] as const)('%s completes an HTML5 drag with a plain-text payload', async (how) => {
  await app.execute(dragProbe);
  await app[how]('#drag-from', '#drag-to');
  expect(await app.execute('return window.velmoraDrag;')).toEqual(['dragstart', 'drop A1B2C3']);
  expect(await app.execute('return location.href;')).toBe('velmora://app/index.html');
});

test('takes a screenshot of the page', async () => {
  const png = await app.screenshot();
  expect(png.subarray(1, 4).toString()).toBe('PNG');
  expect(png.length).toBeGreaterThan(1000);
});
