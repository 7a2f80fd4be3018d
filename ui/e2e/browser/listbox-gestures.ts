// The themed drop-down lists, worked in Chromium as a user does: open with a click, choose an entry.
import type { Locator, Page } from 'playwright-core';

// Opens the list of `picker` and clicks the entry with that exact label.
export async function chooseIn(page: Page, picker: Locator, label: string): Promise<void> {
  await picker.click();
  await page.getByRole('listbox').getByRole('option', { name: label, exact: true }).click();
}

// The labels the list of `picker` offers, in order; the list is closed again with Escape.
export async function offeredIn(page: Page, picker: Locator): Promise<string[]> {
  await picker.click();
  const labels = await page.getByRole('listbox').getByRole('option').allTextContents();
  await page.keyboard.press('Escape');
  return labels;
}
