// The "Raccourcis clavier" dialog, opened with "?": every shortcut of the program and what it does.
import { Fragment } from 'preact';
import { Modal } from '../../widgets';

interface Shortcut {
  keys: string[][]; // alternatives, each a chord of keys pressed together
  effect: string;
}

const sections: { title: string; shortcuts: Shortcut[] }[] = [
  {
    title: 'Partout',
    shortcuts: [
      { keys: [['C']], effect: 'Créer une tâche' },
      { keys: [['/']], effect: 'Aller au champ de recherche' },
      { keys: [['Ctrl', 'Z']], effect: 'Annuler la dernière modification' },
      {
        keys: [
          ['Ctrl', 'Y'],
          ['Ctrl', 'Maj', 'Z'],
        ],
        effect: 'Rétablir la modification annulée',
      },
      { keys: [['Échap']], effect: 'Fermer le panneau de détail (le focus revient sur la tâche d’où il a été ouvert)' },
      { keys: [['?']], effect: 'Afficher ces raccourcis clavier' },
      {
        keys: [['Tab'], ['Maj', 'Tab']],
        effect: 'Passer à la zone suivante ou précédente (chaque vue est un seul arrêt)',
      },
      { keys: [['Tab']], effect: 'En haut de la page : lien « Aller aux tâches »' },
      {
        keys: [['F6'], ['Maj', 'F6']],
        effect: 'Passer à la région suivante ou précédente : barre du haut, barre latérale, vue, panneau de détail',
      },
      { keys: [['Ctrl', '1…4']], effect: 'Afficher la liste, le tableau, les groupes ou la chronologie' },
      { keys: [['←'], ['→']], effect: 'Onglets des vues : afficher la vue précédente ou suivante' },
    ],
  },
  {
    title: 'Liste, groupes, chronologie, tableau et sessions',
    shortcuts: [
      { keys: [['↑'], ['↓']], effect: 'Aller à la tâche précédente ou suivante (tableau : dans la colonne)' },
      { keys: [['Début'], ['Fin']], effect: 'Aller à la première ou à la dernière' },
      { keys: [['→']], effect: 'Déplier les sous-tâches ou la section ; déjà dépliée, aller à la première sous-tâche' },
      { keys: [['←']], effect: 'Replier ; sur une sous-tâche, aller à sa tâche parente' },
      { keys: [['←'], ['→']], effect: 'Tableau : aller à la colonne précédente ou suivante' },
      {
        keys: [['Entrée']],
        effect: 'Ouvrir le panneau de détail de la tâche (sessions : ouvrir l’historique de la session)',
      },
      {
        keys: [
          ['Alt', '↑'],
          ['Alt', '↓'],
        ],
        effect:
          'Liste en ordre manuel et sous-tâches du panneau : placer la tâche avant la précédente ou après la suivante',
      },
      {
        keys: [
          ['Alt', '←'],
          ['Alt', '→'],
        ],
        effect: 'Tableau : passer la carte dans la colonne précédente ou suivante',
      },
      {
        keys: [
          ['Alt', 'Maj', '←'],
          ['Alt', 'Maj', '→'],
        ],
        effect: 'Chronologie : reculer ou avancer les dates de la tâche d’un jour (avec Ctrl : sa fin seule)',
      },
      {
        keys: [
          ['Maj', '→'],
          ['Maj', '←'],
        ],
        effect: 'Tableau : déplier ou replier les sous-tâches de la carte',
      },
      {
        keys: [['Entrée'], ['Espace']],
        effect: 'Sur un en-tête de colonne de la liste : trier par cette colonne (encore : dans l’autre sens)',
      },
    ],
  },
  {
    title: 'Sur une tâche (ligne, carte, pastille)',
    shortcuts: [
      { keys: [['1'], ['2'], ['3']], effect: 'Statut « À faire », « En cours » ou « Terminé »' },
      { keys: [['Maj', '1…5']], effect: 'Importance de 1 (Minime) à 5 (Critique)' },
      { keys: [['F2']], effect: 'Renommer sur place (Entrée garde le titre, Échap rend l’ancien)' },
      { keys: [['Suppr']], effect: 'Supprimer la tâche, après confirmation' },
    ],
  },
  {
    title: 'Boîtes de dialogue et champs',
    shortcuts: [
      { keys: [['Échap']], effect: 'Fermer la boîte de dialogue sans rien changer' },
      { keys: [['Tab'], ['Maj', 'Tab']], effect: 'Passer au champ suivant ou précédent de la boîte de dialogue' },
      { keys: [['Entrée']], effect: 'Valider le formulaire (création de tâche, groupe)' },
      { keys: [['Entrée']], effect: 'Champ « Sous-tâches » du formulaire : ajouter la sous-tâche à la liste' },
      { keys: [['Entrée']], effect: 'Titre du panneau de détail : enregistrer le titre' },
      {
        keys: [['Entrée']],
        effect:
          'Titre d’une nouvelle tâche : créer la tâche ; « demain », « 15/01 », « !4 » ou « #Maison » y donnent sa fin, son importance ou son groupe (le × de leur pastille garde le mot)',
      },
      { keys: [['Entrée'], ['Échap']], effect: 'Ajout rapide de sous-tâche : créer la sous-tâche, ou fermer le champ' },
      { keys: [['Ctrl', 'Entrée']], effect: 'Compositeur de session : enregistrer la session' },
      { keys: [['Échap']], effect: 'Compositeur de session : abandonner la saisie' },
      {
        keys: [['Échap']],
        effect: 'Recherche des sessions : vider le champ ; filtre d’une liste de tâches : fermer la liste',
      },
    ],
  },
  {
    title: 'Listes de choix et dates',
    shortcuts: [
      {
        keys: [['Entrée'], ['Espace'], ['Alt', '↓']],
        effect: 'Ouvrir la liste de choix (statut, importance, groupe…)',
      },
      { keys: [['↑'], ['↓'], ['Début'], ['Fin']], effect: 'Liste ouverte : aller à un autre choix' },
      { keys: [['Pg.préc.'], ['Pg.suiv.']], effect: 'Liste ouverte : monter ou descendre d’une page' },
      { keys: [['a…z']], effect: 'Liste ouverte : aller au choix qui commence par les lettres tapées' },
      { keys: [['Entrée'], ['Espace'], ['Alt', '↑']], effect: 'Liste ouverte : choisir' },
      { keys: [['Échap']], effect: 'Fermer la liste ou le calendrier sans rien changer' },
      { keys: [['Alt', '↓']], effect: 'Champ de date : ouvrir le calendrier (sinon taper la date en jj/mm/aaaa)' },
      {
        keys: [['←'], ['→'], ['↑'], ['↓']],
        effect: 'Calendrier : jour précédent ou suivant, semaine précédente ou suivante',
      },
      { keys: [['Début'], ['Fin']], effect: 'Calendrier : début ou fin de la semaine' },
      {
        keys: [['Pg.préc.'], ['Pg.suiv.'], ['Maj', 'Pg.préc.'], ['Maj', 'Pg.suiv.']],
        effect: 'Calendrier : mois précédent ou suivant (avec Maj : année), sans changer la date',
      },
      { keys: [['Entrée'], ['Espace']], effect: 'Calendrier : choisir le jour' },
    ],
  },
];

function Keys({ keys }: { keys: string[][] }) {
  return (
    <>
      {keys.map((chord, i) => (
        <Fragment key={i}>
          {i > 0 && ' ou '}
          <span class="chord">
            {chord.map((key, j) => (
              <Fragment key={j}>
                {j > 0 && '+'}
                <kbd>{key}</kbd>
              </Fragment>
            ))}
          </span>
        </Fragment>
      ))}
    </>
  );
}

export function ShortcutSheet({ onClose }: { onClose: () => void }) {
  const footer = (
    <button type="button" class="btn btn-primary" onClick={onClose}>
      Fermer
    </button>
  );
  return (
    <Modal title="Raccourcis clavier" onClose={onClose} width={640} readingBody footer={footer}>
      <div class="shortcut-sheet">
        {sections.map((section) => (
          <section key={section.title}>
            <h3>{section.title}</h3>
            <table>
              <tbody>
                {section.shortcuts.map((shortcut, i) => (
                  <tr key={i}>
                    <td>
                      <Keys keys={shortcut.keys} />
                    </td>
                    <td>{shortcut.effect}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </section>
        ))}
      </div>
    </Modal>
  );
}
