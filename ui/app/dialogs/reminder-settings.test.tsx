// @vitest-environment jsdom
// The reminder settings of the settings dialog: the switch, and the time as typed.
import { fireEvent, render, screen } from '@testing-library/preact';
import { describe, expect, it, vi } from 'vitest';
import type { FakeHost } from '../../core/host/fake-host';
import { getDocument } from '../../core/changes/store';
import { freshHostEachTest } from './host-testing';
import { ReminderSettings, TIME_FORMAT_ERROR, typedTime } from './reminder-settings';

const host: FakeHost = await vi.hoisted(async () => (await import('../../core/host/fake-host')).installFakeHost());
freshHostEachTest(host);

const timeField = () => screen.getByLabelText('Heure du rappel') as HTMLInputElement;
const reminderSwitch = () => screen.getByLabelText('Rappels des tâches à terminer') as HTMLInputElement;

describe('the time of the reminder', () => {
  it.each([
    ['09:00', '09:00'],
    ['7:30', '07:30'],
    ['18h05', '18:05'],
    [' 23.59 ', '23:59'],
    ['00:00', '00:00'],
    ['24:00', null],
    ['12:60', null],
    ['1230', null],
    ['', null],
    ['9:5', null],
  ])('"%s" is %s', (typed, time) => {
    expect(typedTime(typed)).toBe(time);
  });

  it('is taken on Enter; a text that is no time says so and changes nothing', () => {
    render(<ReminderSettings />);
    expect(reminderSwitch().checked).toBe(true);
    expect(timeField().value).toBe('09:00');
    fireEvent.input(timeField(), { target: { value: '25:00' } });
    fireEvent.keyDown(timeField(), { key: 'Enter' });
    expect(screen.getByRole('alert').textContent).toBe(TIME_FORMAT_ERROR);
    expect(timeField().getAttribute('aria-invalid')).toBe('true');
    expect(getDocument().settings.reminderTime).toBe('09:00');
    fireEvent.input(timeField(), { target: { value: '7h15' } });
    fireEvent.keyDown(timeField(), { key: 'Enter' });
    expect(getDocument().settings.reminderTime).toBe('07:15');
    expect(timeField().value).toBe('07:15');
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('switches the reminders off and on again', () => {
    render(<ReminderSettings />);
    fireEvent.click(reminderSwitch());
    expect(getDocument().settings.dueReminders).toBe(false);
    expect(reminderSwitch().checked).toBe(false);
    fireEvent.click(reminderSwitch());
    expect(getDocument().settings.dueReminders).toBe(true);
  });
});
