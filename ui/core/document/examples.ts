// The sample projects added on a first start: three groups, three top-level tasks with eleven
// sub-tasks, nine work sessions, all dated relative to today.
import type { Group, Session, Task, TaskStatus } from './document';
import { dateFromToday, nowIso, timestampDaysAgo } from '../dates';
import { newTaskId, newUuid } from './ids';

type GroupKey = 'G1' | 'G2' | 'G3';

const exampleGroups: { key: GroupKey; name: string; color: string }[] = [
  { key: 'G1', name: 'Site web', color: '#0C66E4' },
  { key: 'G2', name: 'Communication', color: '#6E5DC6' },
  { key: 'G3', name: 'Produit', color: '#1F845A' },
];

interface ExampleTask {
  key: string;
  title: string;
  parent: string | null;
  group: GroupKey;
  importance: number;
  status: TaskStatus;
  start: number;
  end: number;
  description?: string;
}

const exampleTasks: ExampleTask[] = [
  {
    key: 'T1',
    title: 'Refonte du site web vitrine',
    parent: null,
    group: 'G1',
    importance: 5,
    status: 'done',
    start: -30,
    end: -2,
    description:
      'Moderniser le site : nouvelle charte graphique, pages produits plus claires, site rapide et lisible sur mobile.',
  },
  {
    key: 'T2',
    title: 'Maquettes des pages',
    parent: 'T1',
    group: 'G1',
    importance: 4,
    status: 'done',
    start: -30,
    end: -22,
  },
  {
    key: 'T3',
    title: 'Intégration HTML / CSS',
    parent: 'T1',
    group: 'G1',
    importance: 4,
    status: 'done',
    start: -21,
    end: -8,
  },
  {
    key: 'T4',
    title: 'Menu de navigation responsive',
    parent: 'T3',
    group: 'G1',
    importance: 3,
    status: 'done',
    start: -14,
    end: -12,
  },
  {
    key: 'T5',
    title: 'Recette et mise en ligne',
    parent: 'T1',
    group: 'G1',
    importance: 5,
    status: 'done',
    start: -6,
    end: -2,
  },
  {
    key: 'T6',
    title: 'Organisation du salon professionnel',
    parent: null,
    group: 'G2',
    importance: 4,
    status: 'inprogress',
    start: -10,
    end: 25,
    description: 'Préparer notre présence au salon : stand, supports de communication et logistique.',
  },
  {
    key: 'T7',
    title: 'Réservation du stand',
    parent: 'T6',
    group: 'G2',
    importance: 5,
    status: 'done',
    start: -10,
    end: -7,
  },
  {
    key: 'T8',
    title: 'Supports de communication',
    parent: 'T6',
    group: 'G2',
    importance: 3,
    status: 'inprogress',
    start: -5,
    end: 15,
  },
  {
    key: 'T9',
    title: 'Kakémono et affiches',
    parent: 'T8',
    group: 'G2',
    importance: 3,
    status: 'todo',
    start: 5,
    end: 12,
  },
  {
    key: 'T10',
    title: 'Logistique et transport du matériel',
    parent: 'T6',
    group: 'G2',
    importance: 4,
    status: 'todo',
    start: 15,
    end: 24,
  },
  {
    key: 'T11',
    title: 'Rédaction de la documentation produit',
    parent: null,
    group: 'G3',
    importance: 2,
    status: 'inprogress',
    start: -1,
    end: 40,
    description: "Guide d'installation et fiches techniques pour la nouvelle gamme.",
  },
  {
    key: 'T12',
    title: 'Plan et inventaire des documents',
    parent: 'T11',
    group: 'G3',
    importance: 3,
    status: 'inprogress',
    start: -1,
    end: 5,
  },
  {
    key: 'T13',
    title: "Guide d'installation",
    parent: 'T11',
    group: 'G3',
    importance: 3,
    status: 'todo',
    start: 6,
    end: 25,
  },
  {
    key: 'T14',
    title: 'Fiches techniques',
    parent: 'T11',
    group: 'G3',
    importance: 2,
    status: 'todo',
    start: 20,
    end: 40,
  },
];

interface ExampleSession {
  daysAgo: number;
  hour: number;
  minute: number;
  points: string[];
  subSessions: [string, string[]][];
}

const exampleSessions: Record<string, ExampleSession[]> = {
  T1: [
    {
      daysAgo: 29,
      hour: 9,
      minute: 30,
      points: ['Réunion de lancement', 'Analyse du site actuel et des statistiques de visite'],
      subSessions: [['T2', ['Inventaire des pages à refaire']]],
    },
    {
      daysAgo: 24,
      hour: 14,
      minute: 0,
      points: [],
      subSessions: [
        ['T2', ["Maquette de la page d'accueil", 'Maquette des fiches produits', 'Validation de la charte graphique']],
      ],
    },
    {
      daysAgo: 15,
      hour: 10,
      minute: 15,
      points: ["Point d'avancement avec l'équipe"],
      subSessions: [
        ['T3', ['Structure HTML des gabarits', 'Grille responsive']],
        ['T4', ['Menu burger animé sur mobile']],
      ],
    },
    {
      daysAgo: 9,
      hour: 16,
      minute: 45,
      points: [],
      subSessions: [['T3', ['Intégration des fiches produits', 'Optimisation des images']]],
    },
    {
      daysAgo: 3,
      hour: 11,
      minute: 0,
      points: ['Site validé par la direction'],
      subSessions: [['T5', ['Tests sur Edge, Chrome et mobile', 'Correction de 6 anomalies', 'Mise en production']]],
    },
  ],
  T6: [
    {
      daysAgo: 9,
      hour: 10,
      minute: 0,
      points: ['Choix du salon et du budget'],
      subSessions: [['T7', ['Comparaison des emplacements', "Réservation d'un stand de 12 m²"]]],
    },
    {
      daysAgo: 4,
      hour: 15,
      minute: 30,
      points: [],
      subSessions: [['T8', ['Brief de la plaquette', 'Sélection des photos produits']]],
    },
    {
      daysAgo: 1,
      hour: 9,
      minute: 45,
      points: ['Liste des invités clients envoyée'],
      subSessions: [['T8', ['Premier jet de la plaquette']]],
    },
  ],
  T11: [
    {
      daysAgo: 0,
      hour: 8,
      minute: 30,
      points: ['Recueil des besoins auprès du support client'],
      subSessions: [['T12', ['Liste des documents existants']]],
    },
  ],
};

export interface Examples {
  tasks: Task[];
  groups: Group[];
}

// The example tasks in table order (parents before children) and the groups that had to be made;
// an existing group with the same name, case aside, is used instead of a new one.
export function buildExamples(usedIds: Iterable<string>, existingGroups: readonly Group[]): Examples {
  const now = nowIso();
  const used = new Set(usedIds);
  const made: Group[] = [];
  const groupIds = new Map<GroupKey, string>();
  for (const example of exampleGroups) {
    const name = example.name.toLowerCase();
    const same = [...existingGroups, ...made].find(
      (group) => typeof group.name === 'string' && group.name.toLowerCase() === name,
    );
    if (same) {
      groupIds.set(example.key, same.id);
    } else {
      const group = { id: newUuid(), name: example.name, color: example.color };
      made.push(group);
      groupIds.set(example.key, group.id);
    }
  }

  const taskIds = new Map<string, string>();
  const siblingsMade = new Map<string | null, number>();
  const tasks = exampleTasks.map((example): Task => {
    const id = newTaskId(used);
    used.add(id);
    taskIds.set(example.key, id);
    const order = siblingsMade.get(example.parent) ?? 0;
    siblingsMade.set(example.parent, order + 1);
    return {
      id,
      parentId: example.parent === null ? null : taskIds.get(example.parent)!,
      title: example.title,
      description: example.description ?? '',
      groupId: groupIds.get(example.group)!,
      importance: example.importance,
      status: example.status,
      startDate: dateFromToday(example.start),
      endDate: dateFromToday(example.end),
      archived: false,
      order,
      sessions: [],
      createdAt: now,
      updatedAt: now,
    };
  });
  // Sessions name sub-tasks, so they are added once every ID is drawn.
  exampleTasks.forEach((example, index) => {
    const sessions = exampleSessions[example.key];
    if (sessions) tasks[index].sessions = sessions.map((session) => buildSession(session, taskIds));
  });
  return { tasks, groups: made };
}

function buildSession(session: ExampleSession, taskIds: Map<string, string>): Session {
  return {
    id: newUuid(),
    date: timestampDaysAgo(session.daysAgo, session.hour, session.minute),
    points: session.points.slice(),
    subSessions: session.subSessions.map(([key, points]) => ({
      id: newUuid(),
      taskId: taskIds.get(key)!,
      points: points.slice(),
    })),
  };
}
