// SPDX-License-Identifier: GPL-2.0-or-later
// The statistics beside the picture: the session's counts with chi-squared and its reading,
// the bar chart, the law of large numbers for the chosen sum, and the list of the throws.
// Drawn from the lesson; during many throws at most every 100 ms, so the page keeps up with
// the program.
import {pValueText, readChiSquared} from '../lesson/chi_square_reading.js';
import {decimal, percent} from '../lesson/format.js';
import * as S from '../lesson/statistics.js';
import {$} from '../page/dom.js';
import {BARS, LAW, drawBars, drawConvergence} from './charts.js';
import {views} from './chart_views.js';
import {ThrowList} from './throw_list.js';
import {noteForPrint} from './print_footer.js';

export class Panel {
  /** @param {import('../lesson/lesson.js').Lesson} lesson */
  constructor(lesson) {
    this.lesson = lesson;
    this.shown = false; // whether the controls are laid out: till then nothing is drawn
    this.lastRender = 0;
    /** @type {ReturnType<typeof setTimeout> | null} */
    this.timer = null;
    /** @type {(() => void) | null} called after each render */
    this.afterRender = null;
    const rows = /** @type {HTMLTableSectionElement} */ ($('stats-rows'));
    this.rows = rows;
    const select = /** @type {HTMLSelectElement} */ ($('law-sum'));
    for (let sum = 2; sum <= 12; ++sum) {
      const row = rows.insertRow();
      row.insertCell().textContent = String(sum);
      for (let i = 0; i < 3; ++i) row.insertCell();
      row.cells[3].textContent = S.WAYS[sum - 2] + '/36';
      row.insertCell();
      const option = document.createElement('option');
      option.value = option.textContent = String(sum);
      select.appendChild(option);
    }
    select.value = String(lesson.chosenSum);
    select.addEventListener('change', () => lesson.chooseSum(Number(select.value)));
    this.list = new ThrowList($('throw-list'), lesson.store);
    // Each chart is drawn at the size it takes, and again large when it is shown so.
    views.register('bars', {
      svg: $('chart'),
      shape: BARS,
      title: () => 'Relative Häufigkeiten der Augensummen (' + lesson.tally.n + ' Würfe)',
      draw: (svg, layout) =>
        drawBars(svg, lesson.tally, {
          selected: lesson.chosenSum,
          onSelect: (s) => lesson.chooseSum(s),
          layout,
        }),
    });
    views.register('law', {
      svg: $('law'),
      shape: LAW,
      title: () => 'Gesetz der großen Zahlen: Summe ' + lesson.chosenSum,
      draw: (svg, layout) =>
        drawConvergence(svg, lesson.convergence(), lesson.chosenSum, lesson.tally.n, null, layout),
    });
    views.observe($('stats'));
    lesson.subscribe((change) => {
      if (change.type === 'sum') {
        select.value = String(lesson.chosenSum);
        this.render();
      } else if (change.type === 'started') {
        this.list.startAt(0);
      } else if (change.type === 'session') {
        this.list.startAt(lesson.sessionStart);
        this.render();
      }
    });
  }

  render() {
    if (!this.shown) return;
    if (this.timer !== null) clearTimeout(this.timer);
    this.timer = null;
    const lesson = this.lesson;
    const tally = lesson.tally;
    const expected = S.expectedCounts(tally.n);
    for (let k = 0; k < 11; ++k) {
      const cells = this.rows.rows[k].cells;
      cells[1].textContent = String(tally.counts[k]);
      cells[2].textContent = tally.n ? percent((100 * tally.counts[k]) / tally.n, 1) : '–';
      cells[4].textContent = decimal(expected[k], 1);
    }
    const read = readChiSquared(tally);
    $('stats-n').textContent = String(tally.n);
    $('stats-chi').textContent = tally.n ? decimal(read.chi, 2) : '–';
    $('stats-p').textContent = pValueText(read);
    $('stats-reading').textContent = read.text;
    $('stats-reading').dataset.verdict = read.verdict;
    const sum = lesson.chosenSum;
    views.refresh('bars');
    views.refresh('law');
    $('law-sum-print').textContent = String(sum);
    this.list.draw();
    noteForPrint(tally.n);
    if (this.afterRender) this.afterRender();
    this.lastRender = performance.now(); // from its end: a long render leaves the page its time
  }

  // During many throws: at most every 100 ms, so the page keeps up with the program.
  renderSoon() {
    if (this.timer !== null) return;
    this.timer = setTimeout(
      () => this.render(),
      Math.max(0, this.lastRender + 100 - performance.now()),
    );
  }
}
