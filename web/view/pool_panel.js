// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln": a class's throw lists, picked or dropped (CSV files of this page or of
// the desktop program, the replay tool's --throws lines, .zip archives of them), and pupils'
// results read from codes or links, one row per result and the pool of all, with the pool's bar chart and its relative frequency of the chosen
// sum against the number of throws, each file's own a dot beside it, so that the results are
// seen to scatter and the pool to close in on the probability. The files are read in a worker
// with a progress line and a stop, and the page is drawn again now and then while they come.
// The pool is kept on this device after every change, until it is emptied. The section's
// controls hand it their files (pool_section.js), which loads it when it is first needed.
import './lesson_page.js';
import {pValueText, readChiSquared} from '../lesson/chi_square_reading.js';
import {columnWordOf, listWordOfFile} from '../lesson/dice_source.js';
import {byteSize, decimal, percent} from '../lesson/format.js';
import * as S from '../lesson/statistics.js';
import {ThrowPool} from '../lesson/throw_pool.js';
import {openPoolStore} from '../lesson/pool_store.js';
import {$} from '../page/dom.js';
import {readInWorker} from '../page/pool_reading.js';
import {showTab} from '../page/tabs.js';
import {BARS, LAW, drawBars, drawConvergence} from './charts.js';
import {views} from './chart_views.js';

// The table shows this many files, the chart a dot for each of them; the pool counts all.
const SHOWN_FILES = 500;
// The messages shown of one lot of files; the rest are counted.
const SHOWN_MESSAGES = 100;
// While files come in, the table and charts are drawn again at most this often.
const REDRAW_MS = 700;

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

/** @param {string[]} names */
function listed(names) {
  const most = 10;
  return (
    names.slice(0, most).join(', ') +
    (names.length > most ? ' und ' + String(names.length - most) + ' weitere' : '')
  );
}

export class PoolPanel {
  /** @param {import('../lesson/lesson.js').Lesson} lesson */
  constructor(lesson) {
    this.lesson = lesson;
    this.pool = new ThrowPool();
    /** @type {{stop: () => void} | null} */
    this.reading = null;
    /** @type {Promise<void> | null} */
    this.taking = null;
    // Lots of files read to their end, in the section's data-read: what tests wait for.
    this.reads = 0;
    // A reload or a closed tab finds the pool again. `saved` is false while a change is not
    // yet written (or could not be), or files are still being read; leaving the page then
    // asks first.
    this.store = openPoolStore();
    this.saved = true;
    /** @type {Promise<void>} */
    this.saving = Promise.resolve();
    /** @type {{rows: {n: number, share: number}[], pooled: S.Tally, sum: number}} */
    this.current = {rows: [], pooled: S.emptyTally(), sum: lesson.chosenSum};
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
        drawConvergence(svg, this.pool.convergence(c.sum), c.sum, c.pooled.n, c.rows, layout);
        svg.setAttribute('aria-label', svg.getAttribute('aria-label') + '; ein Punkt je Ergebnis');
      },
    });
    /**
     * Told of every change: each pooled result's tally and its source as the throw lists name
     * it (for the fairness view's dots).
     * @type {((files: {name: string, tally: S.Tally, source: string}[]) => void) | null}
     */
    this.onChange = null;
    lesson.subscribe((change) => {
      if (change.type === 'sum') this.render();
    });

    this.render();
    // Whatever comes before the kept pool is read waits for it, so that nothing kept is lost.
    this.restored = this.restore();
  }

  /** Whether leaving the page now would lose a change: one not yet kept, or files being read. */
  unsaved() {
    return !this.saved && (this.pool.files.length > 0 || !!this.reading);
  }

  /** "Leeren": the pool emptied, here and where it is kept. */
  clear() {
    this.pool.clear();
    $('pool-messages').hidden = true;
    $('pool-status').textContent = '';
    this.render();
    this.save();
  }

  /**
   * The pool's bars (a tap on one chooses the sum), and the pool's relative frequency of the
   * sum as its files' throws come one after the other, each file's own result a dot.
   * @param {{n: number, share: number}[]} rows
   * @param {S.Tally} pooled
   * @param {number} sum
   */
  drawCharts(rows, pooled, sum) {
    this.current = {rows: rows.slice(0, SHOWN_FILES), pooled, sum};
    views.refresh('pool-bars');
    views.refresh('pool-law');
  }

  /**
   * Pools a pupil's result read from a code or a link; the confirmation's words. Throws the
   * refusal when it is pooled already or the pool has no room.
   * @param {import('../lesson/throw_pool.js').CodeResult & {n: number}} result
   */
  addCode(result) {
    const entry = this.pool.addResult(result);
    $('pool-messages').hidden = true;
    $('pool-status').textContent = '';
    this.render();
    this.save();
    return entry.name + ': ' + entry.n + (entry.n === 1 ? ' Wurf' : ' Würfe') + ' gesammelt';
  }

  /** Writes the pool as it is now; the page asks before it is left until this is done. */
  save() {
    this.saved = false;
    // In a task after the one that changed the pool (and drew it), with the pool as it is then.
    const write = () =>
      new Promise((resolve) => setTimeout(resolve, 0)).then(() =>
        this.pool.files.length ? this.store.save(this.pool.serialise()) : this.store.clear(),
      );
    const done = this.saving.then(write).then(
      () => {
        if (this.saving === done && !this.reading) this.saved = true;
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

  /**
   * The pool kept on this device, back after a reload; what was pooled before it came back
   * stays. A kept pool that cannot be read again is said so, and replaced at the next save.
   */
  restore() {
    return this.store.load().then(
      (data) => {
        if (!data) return;
        let kept;
        try {
          kept = ThrowPool.restore(data, this.pool.limits);
        } catch (error) {
          $('pool-status').textContent =
            'Die gespeicherte Sammlung konnte nicht wieder gelesen werden (' +
            /** @type {Error} */ (error).message +
            ').';
          return;
        }
        let lost = 0;
        for (const file of kept.files) {
          try {
            this.pool.add(file);
          } catch {
            ++lost;
          }
        }
        if (lost) {
          $('pool-status').textContent =
            lost === 1
              ? '1 gespeichertes Ergebnis konnte nicht wieder übernommen werden.'
              : String(lost) + ' gespeicherte Ergebnisse konnten nicht wieder übernommen werden.';
        }
        this.render();
      },
      (error) => console.warn('the kept pool could not be read: ' + error.message),
    );
  }

  render() {
    const sum = this.lesson.chosenSum;
    $('pool-sum-head').textContent = 'Summe ' + sum;
    const body = /** @type {HTMLTableSectionElement} */ ($('pool-rows'));
    const rows = this.pool.rows(sum);
    const fragment = document.createDocumentFragment();
    for (const r of rows.slice(0, SHOWN_FILES)) {
      const row = document.createElement('tr');
      cell(row, r.name, true);
      cell(row, String(r.n));
      cell(row, share(r.share));
      cell(row, chi(S.chiSquared(r.tally)));
      cell(row, columnWordOf(listWordOfFile(r.file)));
      fragment.appendChild(row);
    }
    if (rows.length > SHOWN_FILES) {
      const more = document.createElement('tr');
      const c = cell(
        more,
        'und ' + String(rows.length - SHOWN_FILES) + ' weitere Ergebnisse',
        true,
      );
      c.colSpan = 5;
      fragment.appendChild(more);
    }
    body.replaceChildren(fragment);
    const pooled = this.pool.pooled();
    const foot = /** @type {HTMLTableSectionElement} */ ($('pool-total'));
    const total = document.createElement('tr');
    cell(total, 'Zusammen', true);
    cell(total, String(pooled.n));
    cell(total, share(S.relativeFrequency(pooled, sum)));
    const read = readChiSquared(pooled);
    const pooledChi = read.chi;
    cell(total, chi(pooledChi));
    // The pool's source: the one its results name, "gemischt" for more than one.
    const named = new Set(this.pool.files.map(listWordOfFile).filter((source) => source));
    cell(total, named.size > 1 ? columnWordOf('gemischt') : columnWordOf([...named][0] || ''));
    foot.replaceChildren(total);
    $('pool-summary').textContent = pooled.n
      ? String(rows.length) +
        (rows.length === 1 ? ' Ergebnis, ' : ' Ergebnisse, ') +
        String(pooled.n) +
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
      : 'Noch keine Ergebnisse gesammelt.';
    /** @type {HTMLButtonElement} */ ($('pool-clear')).disabled = !rows.length || !!this.reading;
    $('pool-results').hidden = !rows.length;
    $('pool').classList.toggle('filled', rows.length > 0); // printed on the sheet then
    this.drawCharts(rows, pooled, sum);
    if (this.onChange) {
      this.onChange(
        this.pool.files.map((file) => ({
          name: file.name,
          tally: {counts: file.counts, n: file.n},
          source: listWordOfFile(file),
        })),
      );
    }
  }

  /**
   * Takes files: each is taken or refused on its own, read in a worker; the messages say
   * which and why. Files taken while others are read wait for them.
   * @param {File[]} files
   * @returns {Promise<void>}
   */
  take(files) {
    const previous = this.taking || this.restored;
    // A lot that failed never holds up the next.
    this.taking = previous.then(() =>
      this.read(files).catch((error) => {
        console.warn('the files could not be read: ' + error);
        $('pool-progress').hidden = true;
        delete $('pool').dataset.reading;
        this.reading = null;
        this.showMessages(['Die Dateien konnten nicht gelesen werden: ' + error.message], []);
        this.render();
        this.save();
        $('pool').dataset.read = String(++this.reads);
      }),
    );
    return this.taking;
  }

  /**
   * @param {File[]} files
   * @returns {Promise<void>}
   */
  async read(files) {
    /** @type {string[]} */
    const messages = [];
    /** @type {import('../lesson/throw_pool.js').PooledFile[]} */
    const twins = [];
    let refused = 0;
    let taken = 0;
    let drawn = Date.now();
    const progress = $('pool-progress');
    const meter = /** @type {HTMLProgressElement} */ ($('pool-meter'));
    const said = $('pool-progress-text');
    meter.value = 0;
    said.textContent = 'Lese ' + listed(files.map((f) => f.name)) + ' …';
    progress.hidden = false;
    $('pool').dataset.reading = 'true';
    this.saved = false;
    const redraw = () => {
      if (Date.now() - drawn < REDRAW_MS) return;
      drawn = Date.now();
      this.render();
    };
    const reading = readInWorker(files, this.pool.room(), {
      file: (file) => {
        try {
          const entry = this.pool.add(file);
          ++taken;
          if (entry.twinOf) twins.push(entry);
          if (file.cut) {
            messages.push(
              file.name +
                ', Zeile ' +
                String(file.cut.line) +
                ': die letzte Zeile ' +
                file.cut.text +
                ' ist abgeschnitten (sie hat kein Zeilenende, wie nach einer vollen Festplatte) ' +
                'und wurde weggelassen; die ' +
                String(file.n) +
                (file.n === 1 ? ' Wurf davor ist' : ' Würfe davor sind') +
                ' gesammelt.',
            );
          }
        } catch (error) {
          ++refused;
          messages.push(/** @type {Error} */ (error).message);
        }
        redraw();
      },
      refused: (name, message) => {
        ++refused;
        messages.push(message);
      },
      skipped: (archive, names, reason) => {
        messages.push(archive + ': ' + reason + ': ' + listed(names));
        if (reason !== 'ausgelassen') refused += names.length;
      },
      progress: (done, total, name) => {
        meter.value = total ? done / total : 1;
        said.textContent =
          'Lese ' + name + ': ' + byteSize(done) + ' von ' + byteSize(total) + ' …';
      },
    });
    this.reading = reading;
    this.render();
    const whole = await reading.finished;
    this.reading = null;
    progress.hidden = true;
    delete $('pool').dataset.reading;
    if (!whole) {
      messages.push(
        'Abgebrochen: ' +
          (taken === 1 ? 'eine Datei' : String(taken) + ' Dateien') +
          ' bis dahin gesammelt, der Rest nicht gelesen.',
      );
    }
    this.showMessages(messages, twins);
    // Files dropped on a page whose panel is folded: it opens, on the pool.
    if (document.body.classList.contains('stats-off')) $('show-stats').click();
    showTab('pool');
    $('pool').scrollIntoView({block: 'nearest'});
    $('pool-status').textContent = refused
      ? String(refused) +
        (refused === 1 ? ' Datei nicht übernommen.' : ' Dateien nicht übernommen.')
      : whole
        ? ''
        : 'Abgebrochen.';
    this.render();
    this.save();
    $('pool').dataset.read = String(++this.reads);
  }

  /**
   * The refusals of one lot of files, and a question for the files that have the same throws
   * as one pooled before them: pooled, as they may be other pupils' (short lists match by
   * chance), unless the teacher says they are copies.
   * @param {string[]} messages
   * @param {import('../lesson/throw_pool.js').PooledFile[]} twins
   */
  showMessages(messages, twins) {
    const list = $('pool-messages');
    const items = messages.slice(0, SHOWN_MESSAGES).map((text) => {
      const item = document.createElement('li');
      item.textContent = text;
      return item;
    });
    if (messages.length > SHOWN_MESSAGES) {
      const item = document.createElement('li');
      item.textContent = 'und ' + String(messages.length - SHOWN_MESSAGES) + ' weitere Meldungen';
      items.push(item);
    }
    if (twins.length) {
      const item = document.createElement('li');
      item.className = 'question';
      item.textContent =
        (twins.length === 1 ? 'Eine Datei hat' : String(twins.length) + ' Dateien haben') +
        ' dieselben Würfe wie eine schon gesammelte und ' +
        (twins.length === 1 ? 'ist' : 'sind') +
        ' mitgezählt, da sie von jemand anderem sein ' +
        (twins.length === 1 ? 'kann' : 'können') +
        ' (kurze Listen gleichen sich zufällig, und die Würfel der Uhr zweier Rechner zur ' +
        'selben Zeit auch): ' +
        listed(twins.map((t) => t.name + ' (wie ' + t.twinOf + ')')) +
        '. ';
      const drop = document.createElement('button');
      drop.type = 'button';
      drop.textContent = 'Nicht mitzählen';
      drop.addEventListener('click', () => {
        for (const twin of twins) this.pool.remove(twin);
        this.save();
        item.textContent =
          (twins.length === 1
            ? 'Die Datei wird'
            : 'Die ' + String(twins.length) + ' Dateien werden') + ' nicht mitgezählt.';
        this.render();
      });
      item.appendChild(drop);
      items.push(item);
    }
    list.replaceChildren(...items);
    list.hidden = !items.length;
  }
}
