// SPDX-License-Identifier: GPL-2.0-or-later
// "Ist dieser Würfel fair?": 20 runs of 1,000 throws with each source, every run's chi-squared
// a dot over the distribution fair dice give: the browser's generator, the program's dice at
// the lesson's hour and at every hour of a school day, and the class's pooled files, one dot
// each. The program's dice are thrown on a counted clock (lesson/clock_dice.js), so the view
// takes a moment where the program would take minutes.
import './lesson_page.js';
import {SoundDice} from '../lesson/dice_source.js';
import {classRow, fairnessRowMakers} from '../lesson/fairness.js';
import {$} from '../page/dom.js';
import {onPress} from '../page/keys.js';
import {views} from './chart_views.js';
import {BARS} from './charts.js';
import {BACK_ROW} from './chart_views.js';
import {FAIRNESS_WIDTH, drawFairnessLarge, renderFairnessChart} from './fairness_chart.js';

/** @type {FairnessView | null} the page's view, once the lesson is open */
let shown = null;

/**
 * Draws the page's fairness chart, as it stands, into any container at `options.width` CSS
 * pixels (or the container's width): for the worksheet and for showing it large. Returns the
 * chart's SVG, or null while the lesson is not open.
 * @param {Element} container
 * @param {{width?: number}} [options]
 */
export function renderFairnessInto(container, options) {
  return shown ? shown.render(container, options) : null;
}

export class FairnessView {
  constructor() {
    shown = this;
    this.dice = new SoundDice();
    /** @type {import('./fairness_chart.js').Row[]} */
    this.rows = [];
    // The runs started, so that only the last one started is shown.
    this.runs = 0;
    /** @type {{name: string, tally: import('../lesson/statistics.js').Tally, source: string}[]} */
    this.files = [];
    onPress(/** @type {HTMLElement} */ ($('fairness-run')), () => this.run());
    // "Groß zeigen" like the other charts. Its labels are never smaller than the layout asks
    // (on a projector, for the back row): in the panel larger with the counts under each
    // label, large in two columns where the window is wide.
    views.register('fairness', {
      svg: $('fairness-chart'),
      title: () => 'Ist dieser Würfel fair?',
      draw: (target, layout) => {
        if (!this.rows.length) return; // drawn once the runs are thrown
        if (target instanceof SVGSVGElement) {
          const least = Math.max(12, BACK_ROW * window.innerHeight);
          drawFairnessLarge(target, this.shownRows(), {...layout, least});
          return;
        }
        const scale = layout.width / FAIRNESS_WIDTH;
        const natural = (BARS.font * layout.width) / BARS.width;
        const k = layout.font > natural + 0.01 ? layout.font / (6 * scale) : 1;
        this.render(target, {scale: k});
      },
    });
  }

  /**
   * Throws the runs anew, at the time it is now, one row a task so that the page stays quick,
   * and draws them once all are thrown. A run started meanwhile takes the place of this one.
   */
  run() {
    const makers = fairnessRowMakers(this.dice, new Date());
    const run = ++this.runs;
    /** @type {import('./fairness_chart.js').Row[]} */
    const rows = [];
    const next = () => {
      if (run !== this.runs) return;
      const make = makers[rows.length];
      if (make) {
        rows.push(make());
        setTimeout(next, 0);
        return;
      }
      this.rows = rows;
      views.refresh('fairness');
    };
    next();
  }

  /**
   * The class's pooled files, a dot each.
   * @param {{name: string, tally: import('../lesson/statistics.js').Tally, source: string}[]} files
   */
  setFiles(files) {
    this.files = files;
    if (this.rows.length) views.refresh('fairness');
  }

  /** The rows shown: the runs, and the class's files when there are any. */
  shownRows() {
    return this.files.length ? [...this.rows, classRow(this.files)] : this.rows;
  }

  /**
   * Draws the chart into `container` (the page's own place unless given), at `width` CSS
   * pixels or the container's width: for the worksheet and for showing it large.
   * @param {Element} [container]
   * @param {{width?: number, scale?: number}} [options]
   */
  render(container, options) {
    return renderFairnessChart(container || $('fairness-chart'), this.shownRows(), options);
  }
}
