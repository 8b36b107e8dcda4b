// SPDX-License-Identifier: GPL-2.0-or-later
// The chart of "Ist dieser Würfel fair?": for each row (a source, an hour, the class's files)
// its chi-squared values as dots, stacked in columns of width 1 over the density of
// chi-squared with 10 degrees of freedom, drawn to the same scale, so that fair dice fill the
// curve; the 5 % and 95 % lines across all rows, and beside each row how many dots lie below
// and above them. Drawn as SVG into any container, at any size (the viewBox scales); colours
// come from the page's CSS by class, so print can change them.
import {LOWER_5, UPPER_5} from '../lesson/chi_square_reading.js';
import {chiSquaredDensity, tails} from '../lesson/fairness.js';
import {Source} from '../lesson/dice_source.js';
import {PERCENT_SPACE, decimal} from '../lesson/format.js';

const SVG = 'http://www.w3.org/2000/svg';
const WIDTH = 240;
/** The chart's width in its own units. */
export const FAIRNESS_WIDTH = WIDTH;
const LEFT = 8;
const RIGHT = 222;
// Chi-squared from 0 to TOP on the axis; larger values are stacked in its last column.
const TOP = 40;
const PER_UNIT = (RIGHT - LEFT) / (TOP + 1);
const DOT = PER_UNIT;
const ROW = 30; // a row's dots and curve, under its label
const LABEL = 10;
const HEADING = 12;
const MOST_STACKED = Math.floor((ROW - 2) / DOT);

/**
 * A row: its runs' or files' chi-squared values; `sources` the source of each value where
 * they differ (the class's files), `tooFew` the files left out for too few throws.
 * @typedef {import('../lesson/fairness.js').FairnessRow & {sources?: string[], tooFew?: number}} Row
 */
/** @typedef {{cx: number, cy: number, r: number, className: string, chi: number}} Dot */
/** @typedef {{x: number, y: number, count: number}} Overfull */
/** @typedef {{heading: string, lines: string[], y: number}} PlacedHeading */
/**
 * @typedef {{row: Row, labelLines: string[], top: number, base: number, dots: Dot[],
 *            overfull: Overfull[],
 *            tails: {below: number, above: number}}} PlacedRow
 */

/** @type {Record<string, string>} */
const GROUP_HEADINGS = {
  now: '',
  day: 'Die Uhr des Programms zu jeder Stunde des Schultags',
  class: 'Die Dateien der Klasse, ein Punkt je Datei',
};

/** @param {number} chi */
function x(chi) {
  return LEFT + Math.min(chi, TOP) * PER_UNIT;
}

/** @param {number} value */
function round(value) {
  return Math.round(value * 100) / 100;
}

/** @param {string} source */
function dotClass(source) {
  return source === Source.SOUND
    ? 'dot sound'
    : source === Source.CLOCK
      ? 'dot clock'
      : 'dot unknown';
}

/**
 * Where everything goes, without a page: the rows' places, each dot's centre and class, the
 * columns that hold more dots than a row shows, and the height of the whole.
 * @param {Row[]} rows
 */
export function layoutFairness(rows, k = 1) {
  let y = 14 * k; // room for the lines' labels
  let group = '';
  /** @type {Array<PlacedHeading | PlacedRow>} */
  const placed = [];
  for (const row of rows) {
    if (row.group && row.group !== group) {
      group = row.group;
      if (GROUP_HEADINGS[group]) {
        const left = row.tooFew ? '; ' + row.tooFew + ' mit unter 180 Würfen ohne Punkt' : '';
        const heading = GROUP_HEADINGS[group] + left;
        // In lines that the chart's width holds at its labels' size.
        const lines = wrapped(heading, 7 * k);
        placed.push({heading: heading, lines: lines, y: y + 9 * k});
        y += HEADING * k * lines.length;
      }
    }
    // Labels larger than the chart's own (for the back row): the counts on a line of their own.
    const labelLines = k > 1 ? wrapped(row.label, 7 * k) : [row.label];
    const base = y + LABEL * k * (labelLines.length + (k > 1 ? 1 : 0)) + ROW;
    /** @type {Map<number, number>} */
    const stacks = new Map();
    /** @type {Dot[]} */
    const dots = [];
    /** @type {Overfull[]} */
    const overfull = [];
    row.values.forEach((chi, i) => {
      const column = Math.min(Math.floor(chi), TOP);
      const height = stacks.get(column) || 0;
      stacks.set(column, height + 1);
      if (height >= MOST_STACKED) return;
      const source = row.sources ? row.sources[i] : row.source;
      dots.push({
        cx: round(LEFT + (column + 0.5) * PER_UNIT),
        cy: round(base - (height + 0.5) * DOT),
        r: round(DOT * 0.42),
        className: dotClass(source),
        chi: chi,
      });
    });
    stacks.forEach((height, column) => {
      if (height > MOST_STACKED) {
        overfull.push({
          x: round(LEFT + (column + 0.5) * PER_UNIT),
          y: round(base - ROW + 1),
          count: height,
        });
      }
    });
    placed.push({
      row: row,
      labelLines: labelLines,
      top: y,
      base: base,
      dots: dots,
      overfull: overfull,
      tails: tails(row.values),
    });
    y = base + 4;
  }
  return {height: round(y + 12 * k), placed: placed, scale: k};
}

// A text in lines no wider than the chart's, by an estimate of its letters' width.
/**
 * @param {string} words
 * @param {number} size  the font's size in the chart's units
 */
function wrapped(words, size) {
  const most = Math.max(10, Math.floor((RIGHT - LEFT) / (0.62 * size)));
  const lines = [];
  let line = '';
  for (const word of words.split(' ')) {
    if (line && line.length + 1 + word.length > most) {
      lines.push(line);
      line = word;
    } else {
      line = line ? line + ' ' + word : word;
    }
  }
  if (line) lines.push(line);
  return lines;
}

/**
 * @param {string} name
 * @param {Record<string, string | number>} attributes
 * @param {Element} [parent]
 */
function element(name, attributes, parent) {
  const e = document.createElementNS(SVG, name);
  for (const key in attributes) e.setAttribute(key, String(attributes[key]));
  if (parent) parent.appendChild(e);
  return e;
}

/**
 * @param {Element} parent
 * @param {number} px
 * @param {number} py
 * @param {string} content
 * @param {Record<string, string | number>} [attributes]
 */
function text(parent, px, py, content, attributes = {}) {
  const t = element('text', {x: px, y: py, ...attributes}, parent);
  t.textContent = content;
  return t;
}

/**
 * The density's curve for one row, scaled as the dots are stacked: n values, columns of
 * width 1, DOT high each.
 * @param {number} base
 * @param {number} n
 */
function densityPath(base, n) {
  const points = [];
  for (let chi = 0; chi <= TOP; chi += 0.25) {
    points.push(round(x(chi)) + ',' + round(base - n * chiSquaredDensity(chi) * DOT));
  }
  return points.join(' ');
}

/** @param {{below: number, above: number}} counted */
function countsText(counted) {
  return (
    'unter ' +
    decimal(LOWER_5, 2) +
    ': ' +
    counted.below +
    ' · über ' +
    decimal(UPPER_5, 2) +
    ': ' +
    counted.above
  );
}

/**
 * Draws the chart into `svg`, replacing what it held.
 * @param {SVGSVGElement} svg
 * @param {Row[]} rows
 */
export function drawFairness(svg, rows, k = 1) {
  const layout = layoutFairness(rows, k);
  svg.textContent = '';
  svg.style.setProperty('--fairness-text', String(k));
  svg.setAttribute('viewBox', '0 0 ' + WIDTH + ' ' + layout.height);
  const bottom = layout.height - 12 * k;
  /** @type {Array<[number, string]>} */
  const lines = [
    [LOWER_5, '5' + PERCENT_SPACE + '%: ' + decimal(LOWER_5, 2)],
    [UPPER_5, '95' + PERCENT_SPACE + '%: ' + decimal(UPPER_5, 2)],
  ];
  for (const [value, label] of lines) {
    element(
      'line',
      {x1: round(x(value)), x2: round(x(value)), y1: 12, y2: bottom, class: 'tail-line'},
      svg,
    );
    // Within the chart however large its labels: by an estimate of the label's width.
    const half = (0.6 * 7 * k * label.length) / 2;
    const at = Math.min(Math.max(x(value), half), WIDTH - half);
    text(svg, round(at), 9 * k, label, {class: 'tick', 'text-anchor': 'middle'});
  }
  const summary = [];
  for (const item of layout.placed) {
    if ('heading' in item) {
      item.lines.forEach((line, i) => {
        text(svg, LEFT, item.y + i * HEADING * k, line, {class: 'heading'});
      });
      continue;
    }
    const group = element('g', {class: 'fairness-row', 'data-source': item.row.source || ''}, svg);
    item.labelLines.forEach((line, i) => {
      text(group, LEFT, item.top + 8 * k + i * LABEL * k, line, {class: 'label'});
    });
    const counts = countsText(item.tails);
    const countsY = item.top + 8 * k + (k > 1 ? LABEL * k * item.labelLines.length : 0);
    text(group, RIGHT, countsY, counts, {class: 'counts', 'text-anchor': 'end'});
    element('line', {x1: LEFT, x2: RIGHT, y1: item.base, y2: item.base, class: 'axis'}, group);
    element(
      'polyline',
      {points: densityPath(item.base, item.row.values.length), class: 'density'},
      group,
    );
    for (const dot of item.dots) {
      const circle = element(
        'circle',
        {cx: dot.cx, cy: dot.cy, r: dot.r, class: dot.className},
        group,
      );
      element('title', {}, circle).textContent = 'χ² = ' + decimal(dot.chi, 2);
    }
    for (const more of item.overfull) {
      text(group, more.x, more.y + 6, String(more.count), {class: 'tick', 'text-anchor': 'middle'});
    }
    summary.push(item.row.label + ' (' + item.row.values.length + '): ' + counts);
  }
  for (let chi = 0; chi < TOP; chi += 10) {
    text(svg, round(x(chi)), bottom + 9 * k, String(chi), {class: 'tick', 'text-anchor': 'middle'});
  }
  text(svg, round(LEFT + (TOP + 0.5) * PER_UNIT), bottom + 9 * k, '≥ ' + TOP, {
    class: 'tick',
    'text-anchor': 'middle',
  });
  svg.setAttribute(
    'aria-label',
    'χ² je Lauf als Punkte über der Verteilung von χ² mit 10 Freiheitsgraden. ' +
      summary.join('; ') +
      '.',
  );
}

/**
 * Renders the chart into any container, replacing what it held: an SVG that fills the
 * container's width (or `options.width` CSS pixels) at its own aspect. Call again to draw it
 * anew, at another size or with other rows.
 * @param {Element} container
 * @param {Row[]} rows
 * @param {{width?: number, scale?: number}} [options]  scale: its labels that many times
 *   their own size, for the back row (1 or more)
 * @returns {SVGSVGElement}
 */
export function renderFairnessChart(container, rows, options = {}) {
  let svg = /** @type {SVGSVGElement | null} */ (container.querySelector('svg.fairness-chart'));
  if (!svg) {
    svg = /** @type {SVGSVGElement} */ (
      element('svg', {class: 'chart fairness-chart', role: 'img'})
    );
    container.replaceChildren(svg);
  }
  drawFairness(svg, rows, options.scale || 1);
  svg.style.width = options.width ? options.width + 'px' : '100%';
  svg.style.height = 'auto';
  return svg;
}

/**
 * The chart drawn large into `svg` (the large view's) at `width` × `height` CSS pixels, its
 * smallest label at least `least` pixels: the rows in two columns where the view is wider
 * than one column needs, each column an SVG of its own.
 * @param {SVGSVGElement} svg
 * @param {Row[]} rows
 * @param {{width: number, height: number, least: number}} size
 */
export function drawFairnessLarge(svg, rows, size) {
  // The fewest columns whose labels reach `least` (the smallest, 6 units, at least that
  // many pixels), else the columns that come nearest.
  let best = {k: 1, px: 0, parts: [rows], columnWidth: size.width};
  for (let columns = 1; columns <= Math.min(3, rows.length); ++columns) {
    const per = Math.ceil(rows.length / columns);
    const parts = [];
    for (let c = 0; c < columns; ++c) parts.push(rows.slice(c * per, (c + 1) * per));
    const columnWidth = size.width / columns;
    let k = 1;
    let px = 0;
    for (let step = 0; step < 12; ++step) {
      const tallest = Math.max(...parts.map((part) => layoutFairness(part, k).height));
      const s = Math.min(columnWidth / WIDTH, size.height / tallest);
      px = 6 * k * s;
      const need = (1.02 * size.least) / (6 * s);
      if (need <= k) break;
      k = need;
    }
    if (px > best.px) best = {k, px, parts, columnWidth};
    if (px >= size.least) break;
  }
  const {k, parts} = best;
  svg.textContent = '';
  const tallest = Math.max(...parts.map((part) => layoutFairness(part, k).height));
  svg.setAttribute('viewBox', '0 0 ' + WIDTH * parts.length + ' ' + round(tallest));
  const whole = element('g', {class: 'fairness-chart'}, svg);
  parts.forEach((part, c) => {
    // Each column a group drawn as the chart is, side by side.
    const column = /** @type {SVGSVGElement} */ (
      /** @type {unknown} */ (element('g', {transform: 'translate(' + WIDTH * c + ' 0)'}, whole))
    );
    drawFairness(column, part, k);
    column.removeAttribute('viewBox');
  });
}
