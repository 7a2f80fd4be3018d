// @vitest-environment jsdom
// Tests of the group editor.
import { cleanup, fireEvent, render, screen } from '@testing-library/preact';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { defaultSettings, type Group, type VelmoraDocument } from '../../core/document/document';
import { commit, getDocument } from '../../core/changes/store';
import { GroupEditor } from './group-editor';
import { makeTask } from '../../core/test-fixtures';

const web: Group = { id: 'g-web', name: 'Site web', color: '#0C66E4' };
const odd: Group = { id: 'g-odd', name: 'Hors palette', color: '#123456' };

beforeEach(() => {
  const doc: VelmoraDocument = {
    version: 1,
    groups: [web, odd],
    tasks: [makeTask('T', null, { groupId: web.id })],
    settings: { ...defaultSettings, examplesSeeded: true },
  };
  commit(() => doc);
});
afterEach(cleanup);

const nameField = () => screen.getByRole('dialog').querySelector('input')! as HTMLInputElement;
const button = (name: string) => screen.getByRole('button', { name }) as HTMLButtonElement;

describe('group editor', () => {
  it('creates a group with the trimmed name and the chosen swatch, and closes', () => {
    let closed = 0;
    render(<GroupEditor group={null} onClose={() => closed++} />);
    expect(screen.getByRole('dialog').getAttribute('aria-label')).toBe('Nouveau groupe');
    expect(document.activeElement).toBe(nameField());
    expect(screen.getByRole('radio', { name: '#0C66E4' }).className).toBe('swatch selected');
    fireEvent.input(nameField(), { target: { value: '   ' } });
    expect(button('Créer').disabled).toBe(true);
    fireEvent.submit(nameField().form!);
    expect(getDocument().groups).toHaveLength(2);
    fireEvent.input(nameField(), { target: { value: '  Produit ' } });
    fireEvent.click(screen.getByRole('radio', { name: '#22A06B' }));
    fireEvent.submit(nameField().form!); // Enter in the name field
    expect(getDocument().groups.at(-1)).toMatchObject({ name: 'Produit', color: '#22A06B' });
    expect(closed).toBe(1);
  });

  it('keeps a colour outside the palette unless a swatch is clicked', () => {
    render(<GroupEditor group={odd} onClose={() => {}} />);
    expect(screen.getByRole('dialog').querySelectorAll('.swatch.selected')).toHaveLength(0);
    fireEvent.input(nameField(), { target: { value: 'Renommé' } });
    fireEvent.click(button('Enregistrer'));
    expect(getDocument().groups[1]).toEqual({ id: odd.id, name: 'Renommé', color: '#123456' });
  });

  it('deletes only on the second click, and the hint appears in between', () => {
    let closed = 0;
    render(<GroupEditor group={web} onClose={() => closed++} />);
    expect(screen.getByRole('dialog').getAttribute('aria-label')).toBe('Modifier le groupe');
    expect(button('Supprimer').className).toBe('btn btn-subtle danger-text');
    fireEvent.click(button('Supprimer'));
    expect(getDocument().groups).toHaveLength(2);
    expect(button('Confirmer la suppression').className).toBe('btn btn-danger');
    expect(
      screen.getByText((_, el) => el?.textContent === 'Les tâches de ce groupe deviendront « sans groupe ».').className,
    ).toBe('form-hint');
    fireEvent.click(button('Confirmer la suppression'));
    expect(getDocument().groups.map((g) => g.id)).toEqual([odd.id]);
    expect(getDocument().tasks[0].groupId).toBeNull();
    expect(closed).toBe(1);
  });

  it('offers no deletion for a new group', () => {
    render(<GroupEditor group={null} onClose={() => {}} />);
    expect(screen.queryByRole('button', { name: 'Supprimer' })).toBeNull();
  });
});
