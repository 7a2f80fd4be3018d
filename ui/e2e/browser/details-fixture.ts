// A small stored document for the details tests: two projects, one with a sub-task tree and a session.
export const IDS = { alpha: 'A1B2C3', mockup: 'D4E5F6', detail: '0AB001', beta: 'B00001' } as const;

const at = (minute: number) => `2026-01-05T09:${String(minute).padStart(2, '0')}:00.000Z`;

function task(id: string, title: string, parentId: string | null, order: number, extra: Record<string, unknown> = {}) {
  return {
    id,
    parentId,
    title,
    description: '',
    groupId: null,
    importance: 3,
    status: 'todo',
    startDate: null,
    endDate: null,
    archived: false,
    order,
    sessions: [],
    createdAt: at(order),
    updatedAt: at(order),
    ...extra,
  };
}

export function detailsDocument() {
  return {
    version: 1,
    tasks: [
      task(IDS.alpha, 'Projet Alpha', null, 0, {
        sessions: [
          {
            id: '6f1c1f8e-0000-4000-8000-000000000001',
            date: '2026-01-06T10:00:00.000Z',
            points: ['Cadrage'],
            subSessions: [{ id: '6f1c1f8e-0000-4000-8000-000000000002', taskId: IDS.mockup, points: ['Croquis'] }],
          },
        ],
      }),
      task(IDS.mockup, 'Maquette', IDS.alpha, 0),
      task(IDS.detail, 'Détail', IDS.mockup, 0),
      task(IDS.beta, 'Projet Beta', null, 1),
    ],
    groups: [{ id: 'g-com', name: 'Communication', color: '#0C66E4' }],
    settings: { lastView: 'list', theme: 'light', examplesSeeded: true, closeToTray: false },
  };
}
