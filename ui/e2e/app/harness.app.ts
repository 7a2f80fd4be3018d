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

test('drags with synthesised HTML5 events carrying a plain-text payload', async () => {
  await app.execute(`
    const area = document.createElement('div');
    area.innerHTML = '<div id="drag-from" draggable="true">A</div><div id="drag-to" style="height:40px">B</div>';
    document.body.append(area);
    area.querySelector('#drag-from').addEventListener('dragstart', (e) => e.dataTransfer.setData('text/plain', 'A1B2C3'));
    const to = area.querySelector('#drag-to');
    to.addEventListener('dragover', (e) => e.preventDefault());
    to.addEventListener('drop', (e) => { e.preventDefault(); window.velmoraDropped = e.dataTransfer.getData('text/plain'); });`);
  await app.drag('#drag-from', '#drag-to');
  expect(await app.execute('return window.velmoraDropped;')).toBe('A1B2C3');
});

test('takes a screenshot of the page', async () => {
  const png = await app.screenshot();
  expect(png.subarray(1, 4).toString()).toBe('PNG');
  expect(png.length).toBeGreaterThan(1000);
});
