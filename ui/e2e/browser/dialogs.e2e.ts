// The settings, import and group dialogs in Chromium (browser mode: exports become downloads).
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useBrowserSuite } from '../harness/browser-suite';
import { fixtureDocument, lastSaved } from './view-fixtures';

const suite = useBrowserSuite();

const groups = [{ id: 'g-web', name: 'Site web', color: '#0C66E4' }];
const current = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha', groupId: 'g-web' },
    { id: 'BBBBBB', title: 'Bravo' },
  ],
  groups,
  'list',
  'dark',
);
// A backup sharing Alpha with the current document and bringing Zoulou and its group.
const backup = fixtureDocument(
  [
    { id: 'AAAAAA', title: 'Alpha (sauvegarde)' },
    { id: 'ZZZZZZ', title: 'Zoulou', groupId: 'g-new' },
  ],
  [{ id: 'g-new', name: 'Importé', color: '#AE4787' }],
  'timeline',
  'light',
);

async function openSettings(): Promise<Page> {
  const page = await suite.open({ document: current });
  await page.locator('button[title="Paramètres"]').click();
  await page.waitForSelector('[role="dialog"][aria-label="Paramètres"]');
  return page;
}

const dialog = (page: Page, name: string) => page.locator(`[role="dialog"][aria-label="${name}"]`);
const toast = (page: Page) => page.locator('.toast');

async function chooseBackup(page: Page, text: string, name = 'sauvegarde.json') {
  await dialog(page, 'Paramètres')
    .locator('input[type="file"]')
    .setInputFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
  await dialog(page, 'Importer la sauvegarde').waitFor();
}

describe('settings dialog', () => {
  it('shows its texts, the switches off without a host, and the version "dev"', async () => {
    const page = await openSettings();
    const body = dialog(page, 'Paramètres');
    const text = (await body.textContent())!;
    for (const expected of [
      'Bureau',
      "Lancer Velmora à l'ouverture de session",
      "L'application démarre réduite dans la zone de notification.",
      'Fermer dans la zone de notification',
      "La croix masque la fenêtre au lieu de quitter. Quitter : menu de l'icône Velmora dans la zone de notification.",
      'Rappels des tâches à terminer',
      'Heure du rappel',
      'Données',
      'Les fichiers exportés sont enregistrés dans le dossier des données, sous « Exports ».',
      'Velmora version dev',
    ])
      expect(text).toContain(expected);
    // On this desktop no text speaks of Windows or its clock; a browser is not a desktop without a tray.
    for (const unexpected of ['Windows', 'horloge', 'Aucune zone de notification'])
      expect(text).not.toContain(unexpected);
    const buttons = await body.locator('.settings-actions button').allTextContents();
    expect(buttons.map((b) => b.trim())).toEqual([
      'Exporter une sauvegarde (JSON)',
      'Exporter pour Excel (CSV)',
      'Importer une sauvegarde…',
      'Ouvrir le dossier des données',
    ]);
    expect(
      await body.locator('input.toggle').evaluateAll((boxes) => boxes.map((b) => (b as HTMLInputElement).checked)),
    ).toEqual([false, false, true]);
    expect(await body.getByLabel('Heure du rappel').inputValue()).toBe('09:00');
    expect(await body.locator('input[type="file"]').getAttribute('accept')).toBe('.json,application/json');
  });

  it('saves the close-to-tray switch without an undo step', async () => {
    const page = await openSettings();
    await dialog(page, 'Paramètres').getByText('Fermer dans la zone de notification').click();
    await expect.poll(async () => (await lastSaved(page)).settings.closeToTray).toBe(true);
    expect(await dialog(page, 'Paramètres').locator('input.toggle').nth(1).isChecked()).toBe(true);
    await page.locator('button', { hasText: 'Fermer' }).last().click();
    await page.keyboard.press('Control+z');
    expect(await toast(page).count()).toBe(0);
    expect((await lastSaved(page)).settings.closeToTray).toBe(true);
  });

  it('exports the backup as a download holding the whole document', async () => {
    const page = await openSettings();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByText('Exporter une sauvegarde (JSON)').click(),
    ]);
    expect(download.suggestedFilename()).toMatch(/^Velmora-sauvegarde-\d{4}-\d{2}-\d{2}-\d{4}\.json$/);
    const text = await streamText(await download.createReadStream());
    expect(JSON.parse(text)).toEqual(await lastSaved(page));
  });

  it('exports the two CSV files one after the other', async () => {
    const page = await openSettings();
    const names: string[] = [];
    page.on('download', (d) => names.push(d.suggestedFilename()));
    await page.getByText('Exporter pour Excel (CSV)').click();
    await expect.poll(() => names.length).toBe(2);
    expect(names[0]).toMatch(/^Velmora-taches-\d{4}-\d{2}-\d{2}-\d{4}\.csv$/);
    expect(names[1]).toBe(names[0].replace('taches', 'sessions'));
  });
});

describe('import dialog', () => {
  it('adds only the new tasks and groups, closes the settings and offers to undo', async () => {
    const page = await openSettings();
    await chooseBackup(page, JSON.stringify(backup));
    const text = (await dialog(page, 'Importer la sauvegarde').textContent())!;
    expect(text).toContain("Ajouter : ajoute les tâches qui n'existent pas encore.");
    expect(text).toContain('Remplacer tout : remplace toutes vos tâches et groupes actuels.');
    expect(text).toContain("Dans les deux cas, Ctrl+Z annule l'import.");
    await dialog(page, 'Importer la sauvegarde').getByRole('button', { name: 'Ajouter' }).click();
    expect(await page.locator('[role="dialog"]').count()).toBe(0);
    expect(await toast(page).textContent()).toContain('Import terminé : 1 tâche(s)');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.map((t: any) => t.title))
      .toEqual(['Alpha', 'Bravo', 'Zoulou']);
    const saved = await lastSaved(page);
    expect(saved.groups.map((g: any) => g.name)).toEqual(['Site web', 'Importé']);
    expect(saved.settings).toMatchObject({ theme: 'dark', lastView: 'list' });
  });

  it('replaces every task and group, keeps the settings, and one Ctrl+Z brings everything back', async () => {
    const page = await openSettings();
    await chooseBackup(page, JSON.stringify(backup));
    await dialog(page, 'Importer la sauvegarde').getByRole('button', { name: 'Remplacer tout' }).click();
    expect(await toast(page).textContent()).toContain('Import terminé : 2 tâche(s)');
    await expect
      .poll(async () => (await lastSaved(page)).tasks.map((t: any) => t.title))
      .toEqual(['Alpha (sauvegarde)', 'Zoulou']);
    expect((await lastSaved(page)).settings).toMatchObject({ theme: 'dark', lastView: 'list' });
    await page.keyboard.press('Control+z');
    await expect.poll(async () => (await lastSaved(page)).tasks.map((t: any) => t.title)).toEqual(['Alpha', 'Bravo']);
  });

  it('refuses a file that is no backup: error toast, settings still open, nothing changed', async () => {
    const page = await openSettings();
    await chooseBackup(page, JSON.stringify({ tasks: 'non' }));
    await dialog(page, 'Importer la sauvegarde').getByRole('button', { name: 'Ajouter' }).click();
    await page.waitForSelector('.toast.error');
    expect(await toast(page).textContent()).toContain("Ce fichier n'est pas une sauvegarde Velmora.");
    expect(await dialog(page, 'Paramètres').count()).toBe(1);
    expect(await dialog(page, 'Importer la sauvegarde').count()).toBe(0);
    // The same file chosen again opens the import dialog again.
    await chooseBackup(page, 'pas du JSON');
    await dialog(page, 'Importer la sauvegarde').getByRole('button', { name: 'Remplacer tout' }).click();
    await page.waitForSelector('.toast.error');
    expect(await dialog(page, 'Paramètres').count()).toBe(1);
    expect((await lastSaved(page)).tasks.map((t: any) => t.title)).toEqual(['Alpha', 'Bravo']);
  });

  it('closes together with the settings dialog on Escape, discarding the chosen file', async () => {
    const page = await openSettings();
    await chooseBackup(page, JSON.stringify(backup));
    await page.keyboard.press('Escape');
    expect(await page.locator('[role="dialog"]').count()).toBe(0);
    expect((await lastSaved(page)).tasks.length).toBe(2);
  });
});

describe('group editor', () => {
  it('creates a group with a trimmed name and the chosen colour', async () => {
    const page = await suite.open({ document: current });
    await page.locator('button[title="Nouveau groupe"]').click();
    const editor = dialog(page, 'Nouveau groupe');
    const create = editor.getByRole('button', { name: 'Créer' });
    expect(await editor.locator('.swatch').count()).toBe(10);
    expect(await editor.locator('.swatch.selected').getAttribute('aria-label')).toBe('#0C66E4');
    await page.keyboard.type('   ');
    expect(await create.isDisabled()).toBe(true);
    await page.keyboard.press('Enter');
    expect(await editor.count()).toBe(1);
    await page.keyboard.type('  Produit  ');
    await editor.locator('.swatch[aria-label="#1F845A"]').click();
    await create.click();
    expect(await editor.count()).toBe(0);
    await expect
      .poll(async () => (await lastSaved(page)).groups.at(-1))
      .toMatchObject({ name: 'Produit', color: '#1F845A' });
  });

  it('deletes a group in two steps and its tasks become ungrouped; "Annuler" after the first step keeps it', async () => {
    const page = await suite.open({ document: current });
    const openEditor = async () => {
      await page.locator('.group-item', { hasText: 'Site web' }).hover();
      await page.locator('.group-item', { hasText: 'Site web' }).locator('button[title="Modifier le groupe"]').click();
      return dialog(page, 'Modifier le groupe');
    };
    let editor = await openEditor();
    expect(await editor.locator('input').inputValue()).toBe('Site web');
    await editor.getByRole('button', { name: 'Supprimer' }).click();
    expect(await editor.textContent()).toContain('Les tâches de ce groupe deviendront « sans groupe ».');
    await editor.getByRole('button', { name: 'Annuler' }).click();
    editor = await openEditor();
    expect(await editor.getByRole('button', { name: 'Confirmer la suppression' }).count()).toBe(0);
    await editor.getByRole('button', { name: 'Supprimer' }).click();
    await editor.getByRole('button', { name: 'Confirmer la suppression' }).click();
    expect(await toast(page).textContent()).toContain('Groupe supprimé');
    await expect.poll(async () => (await lastSaved(page)).groups).toEqual([]);
    expect((await lastSaved(page)).tasks[0].groupId).toBeNull();
  });
});

async function streamText(stream: NodeJS.ReadableStream): Promise<string> {
  const chunks: Buffer[] = [];
  for await (const chunk of stream) chunks.push(Buffer.from(chunk as Buffer));
  return Buffer.concat(chunks).toString('utf8');
}
