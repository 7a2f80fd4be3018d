// What the bare web view is given to do, so that each figure of the program has its floor: a table of
// 60 rows (about 40 in sight in the 1360×840 window) of plain cells and a coloured pill, and three changes
// timed as the program's are: one row's text, one pill's colour, the whole 60-row body replaced.
export const ROWS = 60;

export const fillPage = `
  const rows = ${ROWS};
  document.head.insertAdjacentHTML('beforeend', \`<style>
    body { margin: 0; font: 13px/20px sans-serif; }
    table { border-collapse: collapse; width: 100%; }
    th, td { height: 20px; padding: 0 8px; border-bottom: 1px solid #ddd; text-align: left; white-space: nowrap; }
    thead th { position: sticky; top: 0; background: #f4f4f4; }
    .pill { display: inline-block; padding: 0 8px; border-radius: 9px; line-height: 18px; }
    .pill.todo { background: #e3e8ef; } .pill.doing { background: #d6e8ff; } .pill.done { background: #d9f2df; }
  </style>\`);
  window.benchBody = (salt) => {
    const body = document.createElement('tbody');
    for (let i = 0; i < rows; i++) {
      const row = body.insertRow();
      const cells = ['#' + i, 'Tâche ' + i + ' ' + salt, '', 'Groupe ' + (i % 7), '2026-12-' + String(1 + (i % 28)).padStart(2, '0')];
      for (const text of cells) row.insertCell().textContent = text;
      const pill = document.createElement('span');
      pill.className = 'pill ' + ['todo', 'doing', 'done'][i % 3];
      pill.textContent = ['À faire', 'En cours', 'Terminé'][i % 3];
      row.cells[2].append(pill);
    }
    return body;
  };
  const table = document.createElement('table');
  table.createTHead().insertRow().append(...['ID', 'Titre', 'Statut', 'Groupe', 'Échéance'].map((text) => {
    const th = document.createElement('th');
    th.textContent = text;
    return th;
  }));
  table.append(benchBody(0));
  document.body.replaceChildren(table);`;

// Scripts for `Target.timed`; `value` is the round.
export const changeRowText = `document.querySelector('tbody').rows[(value * 7) % 40].cells[1].textContent = 'Tâche modifiée ' + value;`;
export const changePillColour = `
  const pill = document.querySelector('tbody').rows[(value * 7) % 40].querySelector('.pill');
  pill.className = pill.classList.contains('done') ? 'pill todo' : 'pill done';`;
export const replaceBody = `document.querySelector('tbody').replaceWith(benchBody(value + 1));`;
