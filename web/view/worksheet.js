// SPDX-License-Identifier: GPL-2.0-or-later
// The pupil's worksheet, filled just before it is printed: the date, the source of the dice,
// the program's picture for paper (or in the screen's colours, when chosen), the results across
// the page and the tasks, which name the chosen sum and ask about the class's pool only when
// there is one. The rest of the sheet is the panel itself, laid out by the page's print rules,
// with every chart drawn at its small shape. Loaded once the page is idle, or by "Drucken".
import './lesson_page.js';
import {HEIGHT, WIDTH} from '../contract.js';
import {decimal, percent} from '../lesson/format.js';
import {paperPalette, rgbaOf} from '../lesson/paper_colours.js';
import * as S from '../lesson/statistics.js';
import {$} from '../page/dom.js';
import {two} from '../page/downloads.js';
import {addStyle} from './add_style.js';
import {views} from './chart_views.js';
import PRINT_STYLE from './worksheet_print.css';

/** @param {number} a @param {number} b @returns {number} */
function gcd(a, b) {
  return b ? gcd(b, a % b) : a;
}

/**
 * The probability of a sum as a school writes it: 6/36 = 1/6 ≈ 16,7 %.
 * @param {number} sum
 */
export function chance(sum) {
  const ways = S.WAYS[sum - 2];
  const d = gcd(ways, 36);
  return (
    ways +
    '/36' +
    (d > 1 ? ' = ' + ways / d + '/' + 36 / d : '') +
    ' ≈ ' +
    percent((100 * ways) / 36, 1)
  );
}

/**
 * @param {number} sum
 * @param {boolean} pooled  whether the class's results are on the sheet
 */
function tasks(sum, pooled) {
  const list = [
    'Welche Augensumme ist bei dir am häufigsten gefallen? Erkläre, warum gerade diese Summe ' +
      'so oft vorkommt. (Tipp: Auf wie viele Arten kann jede Summe entstehen?)',
    'Vergleiche deine relative Häufigkeit der Summe ' +
      sum +
      ' mit ihrer Wahrscheinlichkeit ' +
      chance(sum) +
      '.',
    pooled
      ? 'Vergleiche deine relative Häufigkeit der Summe ' +
        sum +
        ' mit der der ganzen Klasse. Welche liegt näher an der Wahrscheinlichkeit? Begründe.'
      : 'Vergleiche deine relative Häufigkeit der Summe ' +
        sum +
        ' mit der deiner Nachbarin oder deines Nachbarn. Was erwartest du, wenn ihr eure ' +
        'Würfe zusammenlegt?',
    'Was sagt der χ²-Wert über deine Würfel aus? Sind sie nach diesem Test fair?',
    'Beschreibe, wie sich die relative Häufigkeit im Diagramm „Gesetz der großen Zahlen“ mit ' +
      'der Anzahl der Würfe verändert.',
  ];
  const ol = $('sheet-task-list');
  ol.textContent = '';
  for (const text of list) {
    const item = document.createElement('li');
    const question = document.createElement('span');
    question.textContent = text;
    const answer = document.createElement('div');
    answer.className = 'answer';
    item.append(question, answer);
    ol.appendChild(item);
  }
}

/**
 * The results across the sheet: a column per sum, as pupils copy them into their books.
 * @param {S.Tally} tally
 */
function table(tally) {
  /** @type {[string, (k: number) => string][]} */
  const rows = [
    ['Augensumme', (k) => String(k + 2)],
    ['Anzahl', (k) => String(tally.counts[k])],
    ['relative Häufigkeit', (k) => (tally.n ? percent((100 * tally.counts[k]) / tally.n, 1) : '–')],
    ['Wahrscheinlichkeit', (k) => S.WAYS[k] + '/36'],
    ['erwartete Anzahl', (k) => decimal((tally.n * S.WAYS[k]) / 36, 1)],
  ];
  const sheet = /** @type {HTMLTableElement} */ ($('sheet-table'));
  sheet.textContent = '';
  rows.forEach(([label, value], r) => {
    const tr = sheet.insertRow();
    const head = document.createElement('th');
    head.scope = 'row';
    head.textContent = label;
    tr.appendChild(head);
    for (let k = 0; k < 11; ++k) {
      const cell = document.createElement(r === 0 ? 'th' : 'td');
      if (r === 0) /** @type {HTMLTableCellElement} */ (cell).scope = 'col';
      cell.textContent = value(k);
      tr.appendChild(cell);
    }
  });
}

/**
 * The picture of colour indices and palette on the sheet's canvas, for paper or as shown.
 * @param {import('../contract.js').Picture | null} picture
 * @param {boolean} screenColours
 */
function drawPicture(picture, screenColours) {
  const canvas = /** @type {HTMLCanvasElement} */ ($('sheet-picture'));
  const context = /** @type {CanvasRenderingContext2D} */ (canvas.getContext('2d'));
  if (!picture) {
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    return;
  }
  const palette = screenColours ? picture.palette : paperPalette(picture.palette);
  context.putImageData(new ImageData(rgbaOf(picture.indices, palette), WIDTH, HEIGHT), 0, 0);
}

/**
 * @typedef {object} SheetState
 * @property {S.Tally} tally  the pupil's throws
 * @property {number} sum  the chosen sum
 * @property {import('../contract.js').Picture | null} picture
 * @property {boolean} pooled  whether there is a class's pool on the sheet
 * @property {string} source  where the dice's randomness comes from, in words
 * @property {boolean} fairness  whether the fairness view was run, and is on the sheet
 */

/**
 * Fills the sheet: what the panel does not show already.
 * @param {SheetState} state
 */
export function fillSheet(state) {
  const d = new Date();
  $('sheet-date').textContent =
    two(d.getDate()) + '.' + two(d.getMonth() + 1) + '.' + d.getFullYear();
  $('sheet-source').textContent = state.source;
  table(state.tally);
  tasks(state.sum, state.pooled);
  $('fairness').classList.toggle('on-worksheet', state.fairness);
  const choice = /** @type {HTMLInputElement} */ ($('print-screen-colours'));
  drawPicture(state.picture, choice.checked);
}

/**
 * The sheet filled before the browser prints, by "Drucken" or its own print command.
 * @param {() => SheetState} state  brings the panel up to date and tells what the sheet shows
 * @returns {() => void}  fills the sheet and lays it out, as before printing
 */
export function setUpWorksheet(state) {
  addStyle(PRINT_STYLE);
  const prepare = () => {
    fillSheet(state());
    views.printing(true);
  };
  window.addEventListener('beforeprint', prepare);
  // The screen's charts again, at the screen's sizes.
  window.addEventListener('afterprint', () => views.printing(false));
  return prepare;
}
