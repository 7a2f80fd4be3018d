// @vitest-environment jsdom
// Tests of the host bridge without a host: the browser's host.
import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as bridge from './bridge';

// No host object in this page: every call goes to the browser's host.
describe('bridge without a host', () => {
  beforeEach(() => localStorage.clear());

  const whole = (text: string) => ({ base: undefined, parts: [text], length: text.length, keep: false });

  it('keeps the document in local storage, whole', async () => {
    const channel = bridge.documentChannel;
    expect(bridge.hostAvailable).toBe(false);
    expect(channel.keepsBase).toBe(false);
    expect(await channel.load()).toBeNull();
    await channel.send({ base: undefined, parts: ['{\n', '  "version": 1', '\n}'], length: 18, keep: false });
    expect(localStorage.getItem('velmora-data')).toBe('{\n  "version": 1\n}');
    expect(await channel.load()).toBe('{\n  "version": 1\n}');
  });

  it('fails the save when the storage refuses it', async () => {
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    await expect(bridge.documentChannel.send(whole('x'))).rejects.toThrow('full');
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
