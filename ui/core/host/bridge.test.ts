// @vitest-environment jsdom
// Tests of the host bridge with and without a host.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as bridge from './bridge';

// No host object in this page: every call takes its browser fallback.
describe('bridge without a host', () => {
  beforeEach(() => localStorage.clear());

  it('keeps the document in local storage', async () => {
    expect(bridge.hostAvailable).toBe(false);
    expect(await bridge.hostLoadData()).toBeNull();
    await bridge.hostSaveData('{\n  "version": 1\n}');
    expect(localStorage.getItem('velmora-data')).toBe('{\n  "version": 1\n}');
    expect(await bridge.hostLoadData()).toBe('{\n  "version": 1\n}');
  });

  it('fails the save when the storage refuses it', async () => {
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(bridge.hostSaveData('x')).rejects.toThrow('full');
    setItem.mockRestore();
  });

  it('answers the fixed fallback values', async () => {
    expect(await bridge.hostGetDataDir()).toBe('(navigateur : localStorage)');
    expect(await bridge.hostGetAutostart()).toBe(false);
    expect(await bridge.hostAppVersion()).toBe('dev');
    await expect(bridge.hostCreateTaskFolder(['A'])).resolves.toBeUndefined();
    await expect(bridge.hostMoveTaskFolder(['A'], ['B', 'A'])).resolves.toBeUndefined();
    await expect(bridge.hostSetCloseToTray(true)).resolves.toBeUndefined();
  });

  it('names the folder in an alert', async () => {
    const alert = vi.fn();
    vi.stubGlobal('alert', alert);
    await bridge.hostOpenTaskFolder(['A1B2C3', 'D4E5F6']);
    expect(alert).toHaveBeenCalledWith("Dossier : Taches\\A1B2C3\\D4E5F6 (disponible dans l'application)");
    vi.unstubAllGlobals();
  });

  it('offers an export as a download under its name', async () => {
    URL.createObjectURL = vi.fn(() => 'blob:x');
    URL.revokeObjectURL = vi.fn();
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      expect([this.download, this.href]).toEqual(['Velmora-taches.csv', 'blob:x']);
    });
    expect(await bridge.hostExportFile('Velmora-taches.csv', 'texte')).toBe('Velmora-taches.csv');
    expect(click).toHaveBeenCalledTimes(1);
    expect((URL.createObjectURL as ReturnType<typeof vi.fn>).mock.calls[0][0].type).toBe('text/plain');
  });
});
