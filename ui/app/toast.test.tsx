// @vitest-environment jsdom
// Tests of the toast.
import { act, cleanup, fireEvent, render } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Toast, useToast, type ToastAction } from './toast';

let api: ReturnType<typeof useToast>;
function Host() {
  api = useToast();
  return api.toast ? <Toast toast={api.toast} onClose={api.close} /> : null;
}
const text = () => document.querySelector('.toast span')?.textContent ?? null;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe('toast', () => {
  it.each([
    ['with an action', { action: { label: 'Annuler', run: () => {} } }, 8000],
    ['without an action', {}, 5000],
    ['error', { error: true }, 5000],
  ])('%s disappears after its delay', (_name, options, delay) => {
    render(<Host />);
    act(() => api.show('Tâche archivée', options));
    act(() => {
      vi.advanceTimersByTime(delay - 1);
    });
    expect(text()).toBe('Tâche archivée');
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(text()).toBeNull();
  });

  it('a new toast, even with the same text, replaces the old one and restarts the timer', () => {
    render(<Host />);
    act(() => api.show('Groupe supprimé'));
    act(() => {
      vi.advanceTimersByTime(4000);
    });
    act(() => api.show('Groupe supprimé'));
    act(() => {
      vi.advanceTimersByTime(4000);
    });
    expect(document.querySelectorAll('.toast')).toHaveLength(1);
    expect(text()).toBe('Groupe supprimé');
    act(() => {
      vi.advanceTimersByTime(1000);
    });
    expect(text()).toBeNull();
  });

  it('an error toast never carries an action', () => {
    render(<Host />);
    act(() => api.show('Échec', { error: true, action: { label: 'Annuler', run: () => {} } }));
    expect(document.querySelector('.toast')!.className).toBe('toast error');
    expect(document.querySelector('.toast-action')).toBeNull();
  });

  it.each([
    ['Annuler', true],
    ['Rétablir', false],
  ])('the action %s runs; the toast stays open=%s', (label, staysOpen) => {
    const action: ToastAction = { label, run: vi.fn() };
    render(<Host />);
    act(() => api.show('Message', { action }));
    fireEvent.click(document.querySelector('.toast-action')!);
    expect(action.run).toHaveBeenCalledOnce();
    expect(text() !== null).toBe(staysOpen);
  });

  it('closes from its × button', () => {
    render(<Host />);
    act(() => api.show('Message'));
    const close = document.querySelector('.toast-close')!;
    expect(close.getAttribute('title')).toBe('Fermer');
    fireEvent.click(close);
    expect(text()).toBeNull();
  });
});
