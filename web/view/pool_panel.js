// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln": a class's throw lists, picked or dropped (CSV files of this page or of
// the desktop program, the replay tool's --throws lines, .zip archives of them), one row per
// file and the pool of all, with the pool's bar chart and its relative frequency of the chosen
// sum against the number of throws, each file's own a dot beside it, so that the results are
// seen to scatter and the pool to close in on the probability.
import {pValueText, readChiSquared} from '../lesson/chi_square_reading.js';
import {convergence} from '../lesson/convergence.js';
import {MIXED} from '../lesson/csv.js';
import {decimal, percent} from '../lesson/format.js';
import {Pool} from '../lesson/pool.js';
import * as S from '../lesson/statistics.js';
import {isZip, readZip} from '../lesson/unzip.js';
import {$} from '../page/dom.js';
import {drawBars, drawConvergence} from './charts.js';

/** @param {number} value */
function share(value) {
  return Number.isNaN(value) ? '–' : percent(100 * value, 1);
}

/** @param {number} value */
function chi(value) {
  return Number.isNaN(value) ? '–' : decimal(value, 2);
}

/**
 * @param {HTMLTableRowElement} row
 * @param {string} text
 * @param {boolean} [header]
 */
function cell(row, text, header) {
  const c = document.createElement(header ? 'th' : 'td');
  if (header) /** @type {HTMLTableCellElement} */ (c).scope = 'row';
  c.textContent = text;
  row.appendChild(c);
  return c;
}

/**
 * A file's source of dice as the table says it.
 * @param {string} source  csv.js: "Uhr", "Zufallsgenerator", "gemischt" or "" unsaid
 */
function sourceWord(source) {
  return source === 'Zufallsgenerator' ? 'Generator' : source || '–';
}

/** @param {Blob} file */
function readBytes(file) {
  return file.arrayBuffer().then((buffer) => new Uint8Array(buffer));
}

/**
 * @typedef {{name: string, bytes?: Uint8Array, error?: string}} Entry
 */

export class PoolPanel {
  /** @param {import('../lesson/lesson.js').Lesson} lesson */
  constructor(lesson) {
    this.lesson = lesson;
    this.pool = new Pool();
    /** @type {((files: import('../lesson/csv.js').ThrowList[]) => void) | null} told of every change */
    this.onChange = null;
    const select = /** @type {HTMLSelectElement} */ ($('pool-sum'));
    this.select = select;
    for (let s = 2; s <= 12; ++s) {
      const option = document.createElement('option');
      option.value = option.textContent = String(s);
      option.selected = s === lesson.chosenSum;
      select.appendChild(option);
    }
    // The sum chosen here is the page's (its convergence chart's), both ways.
    select.addEventListener('change', () => lesson.chooseSum(Number(select.value)));
    lesson.subscribe((change) => {
      if (change.type !== 'sum') return;
      select.value = String(lesson.chosenSum);
      this.render();
    });

    const input = /** @type {HTMLInputElement} */ ($('pool-files'));
    $('pool-pick').addEventListener('click', () => input.click());
    input.addEventListener('change', () => {
      const files = [...(input.files || [])];
      input.value = '';
      this.take(files);
    });
    $('pool-clear').addEventListener('click', () => {
      this.pool.clear();
      $('pool-messages').hidden = true;
      $('pool-status').textContent = '';
      this.render();
    });

    // Files dropped anywhere on the page are pooled; the browser would otherwise open them.
    const zone = $('pool');
    /** @param {DragEvent} event */
    const dragsFiles = (event) =>
      !!event.dataTransfer && [...event.dataTransfer.types].indexOf('Files') >= 0;
    window.addEventListener('dragover', (event) => {
      if (!dragsFiles(event) || !event.dataTransfer) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      zone.classList.add('dropping');
    });
    window.addEventListener('dragleave', (event) => {
      if (event.relatedTarget === null) zone.classList.remove('dropping');
    });
    window.addEventListener('drop', (event) => {
      if (!dragsFiles(event) || !event.dataTransfer) return;
      event.preventDefault();
      zone.classList.remove('dropping');
      this.take([...event.dataTransfer.files]);
    });
    this.render();
  }

  /**
   * The pool's bars (a tap on one chooses the sum), and the pool's relative frequency of the
   * sum as its files' throws come one after the other, each file's own result a dot.
   * @param {{n: number, share: number}[]} rows
   * @param {S.Tally} pooled
   * @param {number} sum
   */
  drawCharts(rows, pooled, sum) {
    drawBars($('pool-bars'), pooled, {
      selected: sum,
      onSelect: (s) => this.lesson.chooseSum(s),
    });
    const sums = this.pool.sums();
    const points = convergence(sums.length, (i) => sums[i], sum);
    const law = $('pool-law');
    drawConvergence(law, points, sum, pooled.n, rows);
    law.setAttribute('aria-label', law.getAttribute('aria-label') + '; ein Punkt je Datei');
  }

  render() {
    const sum = this.lesson.chosenSum;
    $('pool-sum-head').textContent = 'Summe ' + sum;
    const body = /** @type {HTMLTableSectionElement} */ ($('pool-rows'));
    body.textContent = '';
    const rows = this.pool.rows(sum);
    for (const r of rows) {
      const row = body.insertRow();
      cell(row, r.name, true);
      cell(row, String(r.n));
      cell(row, share(r.share));
      cell(row, chi(r.chi));
      cell(row, sourceWord(r.source));
    }
    const pooled = this.pool.pooled();
    const foot = /** @type {HTMLTableSectionElement} */ ($('pool-total'));
    foot.textContent = '';
    const total = foot.insertRow();
    cell(total, 'Zusammen', true);
    cell(total, String(pooled.n));
    cell(total, share(S.relativeFrequency(pooled, sum)));
    const read = readChiSquared(pooled);
    const pooledChi = read.chi;
    cell(total, chi(pooledChi));
    // The pool's source: the one its files name, "gemischt" for more than one.
    const named = new Set(rows.map((r) => r.source).filter((source) => source));
    cell(total, named.size > 1 ? MIXED : sourceWord([...named][0] || ''));
    $('pool-summary').textContent = pooled.n
      ? rows.length +
        (rows.length === 1 ? ' Datei, ' : ' Dateien, ') +
        pooled.n +
        ' Würfe: Summe ' +
        sum +
        ' in ' +
        share(S.relativeFrequency(pooled, sum)) +
        ' der Würfe (Wahrscheinlichkeit ' +
        share(S.probability(sum)) +
        '); χ² = ' +
        chi(pooledChi) +
        pValueText(read) +
        '. ' +
        read.text
      : 'Noch keine Dateien gesammelt.';
    /** @type {HTMLButtonElement} */ ($('pool-clear')).disabled = !rows.length;
    $('pool-results').hidden = !rows.length;
    this.drawCharts(rows, pooled, sum);
    if (this.onChange) this.onChange(this.pool.files);
  }

  /**
   * Takes files: each is taken or refused on its own; the messages say which and why.
   * @param {File[]} files
   */
  take(files) {
    /** @type {string[]} */
    const messages = [];
    let refused = 0;
    const work = files.map((file) =>
      readBytes(file)
        .then((bytes) => {
          if (!isZip(bytes)) return /** @type {Entry[]} */ ([{name: file.name, bytes: bytes}]);
          return readZip(file.name, bytes).then((inner) =>
            inner.map((/** @type {Entry} */ entry) => {
              entry.name = file.name + ': ' + entry.name;
              return entry;
            }),
          );
        })
        .catch((error) => /** @type {Entry[]} */ ([{name: file.name, error: error.message}])),
    );
    return Promise.all(work).then((lists) => {
      for (const list of lists) {
        for (const entry of list) {
          if (entry.error) {
            ++refused;
            messages.push(
              entry.error.indexOf(entry.name) === 0 ? entry.error : entry.name + ': ' + entry.error,
            );
            continue;
          }
          try {
            this.pool.add(entry.name, /** @type {Uint8Array} */ (entry.bytes));
          } catch (error) {
            ++refused;
            messages.push(/** @type {Error} */ (error).message);
          }
        }
      }
      const list = $('pool-messages');
      list.textContent = '';
      for (const text of messages) {
        const item = document.createElement('li');
        item.textContent = text;
        list.appendChild(item);
      }
      list.hidden = !messages.length;
      // Files dropped on a page whose panel is folded: it opens, on the pool.
      if (document.body.classList.contains('stats-off')) $('show-stats').click();
      $('pool').scrollIntoView({block: 'nearest'});
      $('pool-status').textContent = refused
        ? refused + (refused === 1 ? ' Datei nicht gesammelt.' : ' Dateien nicht gesammelt.')
        : '';
      this.render();
    });
  }
}
