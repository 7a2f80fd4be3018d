import { App } from '../e2e/harness/webdriver';
import { largeDocument } from '../e2e/fixtures/large-document';
for (const projects of [500, 5000]) {
  const text = JSON.stringify(largeDocument({ projects, tasksPerProject: 20, sessionsPerProject: 4 }), null, 2);
  const app = await App.start({ files: { 'data.json': text }, ownProcess: true, readyTimeoutMs: 300_000 });
  await app.waitFor('document.querySelector(".issue-table")', { timeoutMs: 300_000 });
  for (let i = 0; i < 5; i++) {
    const t = await app.executeAsync<number>(`const done = arguments[0];
      velmoraHost.invoke('load_data').then((t) => { const s = performance.now(); velmoraHost.invoke('save_data', { json: t }).then(() => done(performance.now() - s)); });`);
    console.log(projects * 20, 'save round trip', t.toFixed(1), 'ms');
  }
  console.log(app.programOutput.join('').split('\n').filter((l) => l.includes('TIMING')).join('\n'));
  await app.close();
}
