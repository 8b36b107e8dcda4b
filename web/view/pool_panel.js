// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln": a class's throw lists, picked or dropped (CSV files of this page or of
// the desktop program, the replay tool's --throws lines, .zip archives of them), one row per
// file and the pool of all, with the pool's bar chart and its relative frequency of the chosen
// sum against the number of throws, each file's own a dot beside it, so that the results are
// seen to scatter and the pool to close in on the probability.
import {convergence} from '../lesson/convergence.js';
import {decimal, percent, pValue} from '../lesson/format.js';
import {Pool} from '../lesson/pool.js';
import * as S from '../lesson/statistics.js';
import {isZip, readZip} from '../lesson/unzip.js';
import {$} from '../page/dom.js';
import {showTab} from '../page/tabs.js';
import {openPoolStore} from '../lesson/pool_store.js';
import {BARS, LAW, drawBars, drawConvergence} from './charts.js';
import {views} from './chart_views.js';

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
    // The pool is kept on this device after every change, until it is emptied: a reload or a
    // closed tab finds it again. `saved` is false while a change is not yet written (or could
    // not be), and leaving the page then asks first.
    this.store = openPoolStore();
    this.saved = true;
    /** @type {Promise<void>} */
    this.saving = Promise.resolve();
    window.addEventListener('beforeunload', (event) => {
      if (this.saved || !this.pool.files.length) return;
      event.preventDefault();
      event.returnValue = ''; // older engines ask only when a text is set
    });
    /** @type {{rows: {n: number, share: number}[], pooled: S.Tally, sum: number, points: {n: number, share: number}[]}} */
    this.current = {rows: [], pooled: S.emptyTally(), sum: lesson.chosenSum, points: []};
    views.register('pool-bars', {
      svg: $('pool-bars'),
      shape: BARS,
      title: () =>
        'Die Klasse: relative Häufigkeiten der Augensummen (' + this.current.pooled.n + ' Würfe)',
      draw: (svg, layout) =>
        drawBars(svg, this.current.pooled, {
          selected: this.current.sum,
          onSelect: (s) => this.lesson.chooseSum(s),
          layout,
        }),
    });
    views.register('pool-law', {
      svg: $('pool-law'),
      shape: LAW,
      title: () => 'Die Klasse: Gesetz der großen Zahlen, Summe ' + this.current.sum,
      draw: (svg, layout) => {
        const c = this.current;
        drawConvergence(svg, c.points, c.sum, c.pooled.n, c.rows, layout);
        svg.setAttribute('aria-label', svg.getAttribute('aria-label') + '; ein Punkt je Ergebnis');
      },
    });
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
      this.save();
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
    // Whatever comes before the kept pool is read waits for it, so that nothing kept is lost.
    this.restored = this.restore();
  }

  /**
   * The pool's bars (a tap on one chooses the sum), and the pool's relative frequency of the
   * sum as its files' throws come one after the other, each file's own result a dot.
   * @param {{n: number, share: number}[]} rows
   * @param {S.Tally} pooled
   * @param {number} sum
   */
  drawCharts(rows, pooled, sum) {
    this.current = {rows, pooled, sum, points: this.points(sum)};
    views.refresh('pool-bars');
    views.refresh('pool-law');
  }

  /**
   * The pool's relative frequency of `sum` as its throws come one after the other; where the
   * pool holds a result read from a code (its counts, not its throws in order), the pool's
   * share after each result instead.
   * @param {number} sum
   */
  points(sum) {
    if (this.pool.inOrder()) {
      const sums = this.pool.sums();
      return convergence(sums.length, (i) => sums[i], sum);
    }
    let n = 0;
    let hits = 0;
    return this.pool.files.map((file) => {
      n += file.tally.n;
      hits += S.count(file.tally, sum);
      return {n, share: hits / n};
    });
  }

  /**
   * Pools a pupil's result read from a code or a link; the confirmation's words. Throws the
   * refusal when it is pooled already.
   * @param {{id: string, source: string, counts: number[], name?: string, n: number}} result
   */
  addCode(result) {
    const entry = this.pool.addResult(result);
    $('pool-messages').hidden = true;
    $('pool-status').textContent = '';
    this.render();
    this.save();
    return entry.name + ': ' + result.n + (result.n === 1 ? ' Wurf' : ' Würfe') + ' gesammelt';
  }

  /** Writes the pool as it is now; the page asks before it is left until this is done. */
  save() {
    this.saved = false;
    const data = this.pool.files.length ? this.pool.serialise() : null;
    const write = () => (data ? this.store.save(data) : this.store.clear());
    const done = this.saving.then(write).then(
      () => {
        if (this.saving === done) this.saved = true;
      },
      (error) => {
        $('pool-status').textContent =
          'Die gesammelten Ergebnisse können auf diesem Gerät nicht gespeichert werden ' +
          '(' +
          error.message +
          '); vor dem Schließen der Seite fragt sie nach.';
      },
    );
    this.saving = done;
    return done;
  }

  /** The pool kept on this device, back after a reload; a pool already begun is kept. */
  restore() {
    return this.store.load().then(
      (data) => {
        if (!data) return;
        const pool = Pool.restore(data);
        this.pool.files.push(...pool.files);
        $('pool-status').textContent = pool.lost
          ? pool.lost === 1
            ? '1 gespeichertes Ergebnis konnte nicht wieder gelesen werden.'
            : pool.lost + ' gespeicherte Ergebnisse konnten nicht wieder gelesen werden.'
          : '';
        this.render();
      },
      (error) => console.warn('the kept pool could not be read: ' + error.message),
    );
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
    }
    const pooled = this.pool.pooled();
    const foot = /** @type {HTMLTableSectionElement} */ ($('pool-total'));
    foot.textContent = '';
    const total = foot.insertRow();
    cell(total, 'Zusammen', true);
    cell(total, String(pooled.n));
    cell(total, share(S.relativeFrequency(pooled, sum)));
    const pooledChi = S.chiSquared(pooled);
    cell(total, chi(pooledChi));
    $('pool-summary').textContent = pooled.n
      ? rows.length +
        (rows.length === 1 ? ' Ergebnis, ' : ' Ergebnisse, ') +
        pooled.n +
        ' Würfe: Summe ' +
        sum +
        ' in ' +
        share(S.relativeFrequency(pooled, sum)) +
        ' der Würfe (Wahrscheinlichkeit ' +
        share(S.probability(sum)) +
        '); χ² = ' +
        chi(pooledChi) +
        ', p = ' +
        pValue(S.chiSquaredPValue(pooledChi)) +
        ': ' +
        S.reading(pooledChi) +
        '.'
      : 'Noch keine Ergebnisse gesammelt.';
    /** @type {HTMLButtonElement} */ ($('pool-clear')).disabled = !rows.length;
    $('pool-results').hidden = !rows.length;
    $('pool').classList.toggle('filled', rows.length > 0); // printed on the sheet then
    this.drawCharts(rows, pooled, sum);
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
    return Promise.all([this.restored, ...work]).then(([, ...lists]) => {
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
      showTab('pool');
      $('pool').scrollIntoView({block: 'nearest'});
      $('pool-status').textContent = refused
        ? refused + (refused === 1 ? ' Datei nicht übernommen.' : ' Dateien nicht übernommen.')
        : '';
      this.render();
      this.save();
    });
  }
}
