// SPDX-License-Identifier: GPL-2.0-or-later
// The charts of the statistics, drawn into SVG elements from a tally or a sequence of sums,
// whoever threw them (this page's program or a class's pooled files): the relative frequency
// of every sum in per cent with the theoretical distribution, and the relative frequency of
// one sum against the number of throws on a logarithmic axis, with its probability and the
// band p ± 2·√(p(1−p)/n). Each is drawn at a layout it is given (its size and its labels'),
// so that the same chart serves the panel, the large view and the sheet. Colours come from
// the page's CSS by class, so print can change them.
import {percent} from '../lesson/format.js';
import * as S from '../lesson/statistics.js';

const SVG = 'http://www.w3.org/2000/svg';
// What a tap on a chart's column chooses, by chart.
/** @type {WeakMap<Element, (sum: number) => void>} */
const selectors = new WeakMap();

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
 * @param {number} x
 * @param {number} y
 * @param {string} content
 * @param {Record<string, string | number>} [attributes]
 */
function text(parent, x, y, content, attributes) {
  const t = element('text', attributes || {}, parent);
  t.setAttribute('x', String(x));
  t.setAttribute('y', String(y));
  t.textContent = content;
  return t;
}
/** @param {number} value */
function round(value) {
  return Math.round(value * 100) / 100;
}

// A step for an axis from 0 to `top` with three to six lines.
/** @param {number} top */
function niceStep(top) {
  const steps = [0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1];
  for (let i = 0; i < steps.length; ++i) if (top / steps[i] <= 6) return steps[i];
  return 1;
}
/** @param {number} share */
function percentLabel(share) {
  return percent(100 * share, share < 0.1 && Math.round(share * 1000) % 10 ? 1 : 0);
}

// The width of a label in the sans-serif fonts' usual advances, a little generous, so that
// margins can be set before anything is drawn (and without a rendered element to measure).
/** @type {Record<string, number>} */
const ADVANCES = {'\u202f': 0.2, ' ': 0.32, '.': 0.32, ',': 0.32, '%': 0.96, '(': 0.4, ')': 0.4};
/** @param {string} content @param {number} font */
export function labelWidth(content, font) {
  let em = 0;
  for (let i = 0; i < content.length; ++i) {
    const c = content[i];
    em += ADVANCES[c] !== undefined ? ADVANCES[c] : /[0-9]/.test(c) ? 0.64 : 0.66;
  }
  return em * font;
}

// The size a chart is drawn at, in its own units: width × height with labels of `font`. The
// small charts of the panel are 240 wide with labels of 8; the page draws them at the size
// they take on the screen, and the large view at its own (layoutFor, below).
/** @typedef {{width: number, height: number, font: number}} Layout */

/** @type {Layout} */
export const BARS = {width: 240, height: 126, font: 8};
/** @type {Layout} */
export const LAW = {width: 240, height: 136, font: 8};
/**
 * @param {Partial<Layout> | null | undefined} layout
 * @param {Layout} fallback
 * @returns {Layout}
 */
function sized(layout, fallback) {
  layout = layout || fallback;
  return {
    width: layout.width || fallback.width,
    height: layout.height || fallback.height,
    font: layout.font || fallback.font,
  };
}
/** @param {SVGElement | HTMLElement} svg @param {Layout} layout */
function begin(svg, layout) {
  svg.textContent = '';
  svg.setAttribute('viewBox', '0 0 ' + round(layout.width) + ' ' + round(layout.height));
  svg.setAttribute('font-size', String(round(layout.font)));
  // The lines' widths (in the page's CSS) grow with the labels.
  svg.style.setProperty('--u', String(round(layout.font / 8)));
}

// The layout for a chart that is `width` wide on the screen (in CSS pixels), with labels of
// `fontPx` at least: the units are the screen's pixels, so labels keep their size whatever the
// chart's; `shape` is the chart's small layout (BARS or LAW), whose proportions it keeps
// unless `height` is given.
/**
 * @param {Layout} shape
 * @param {number} width
 * @param {number} [fontPx]
 * @param {number} [height]
 * @returns {Layout}
 */
export function layoutFor(shape, width, fontPx, height) {
  const font = Math.max(fontPx || 0, (shape.font * width) / shape.width);
  return {
    width: width,
    font: font,
    height: height || Math.max((shape.height * width) / shape.width, 11 * font),
  };
}

// The bar chart of `tally`. options.selected: the sum drawn marked; options.onSelect(sum):
// a tap or click on a sum's column.
// options.layout: the size to draw at ({width, height, font}), else the small chart's.
/**
 * @param {SVGElement | HTMLElement} svg
 * @param {S.Tally} tally
 * @param {{selected?: number, onSelect?: (sum: number) => void, layout?: Layout | null}} [options]
 */
export function drawBars(svg, tally, options) {
  options = options || {};
  const layout = sized(options.layout, BARS);
  begin(svg, layout);
  const font = layout.font;
  const shares = S.relativeFrequencies(tally);
  let highest = 1 / 6;
  shares.forEach(function (share) {
    if (share > highest) highest = share;
  });
  const step = niceStep(highest);
  const axisTop = Math.ceil(highest / step - 1e-9) * step;
  let widest = 0;
  for (let l = 0; l <= axisTop + 1e-9; l += step) {
    widest = Math.max(widest, labelWidth(percentLabel(l), font));
  }
  const left = Math.ceil(widest + 0.45 * font) + 1;
  const right = layout.width - Math.max(1.5 * font, labelWidth('12', font) / 2 + 2);
  const top = 0.75 * font;
  const bottom = layout.height - 2 * font;
  const y = function (/** @type {number} */ share) {
    return bottom - (share / axisTop) * (bottom - top);
  };
  for (let g = 0; g <= axisTop + 1e-9; g += step) {
    element('line', {x1: left, x2: right, y1: round(y(g)), y2: round(y(g)), class: 'grid'}, svg);
    text(svg, round(left - 0.375 * font), round(y(g) + 0.36 * font), percentLabel(g), {
      class: 'tick',
      'text-anchor': 'end',
    });
  }
  const width = (right - left) / S.SUMS.length;
  /** @type {string[]} */
  const points = [];
  S.SUMS.forEach(function (sum, k) {
    const x = left + k * width;
    const share = tally.n ? shares[k] : 0;
    const column = element(
      'g',
      {class: 'column' + (sum === options.selected ? ' selected' : ''), 'data-sum': sum},
      svg,
    );
    // The whole column takes the tap, not only its bar.
    element(
      'rect',
      {x: round(x), y: top, width: round(width), height: bottom - top, class: 'hit'},
      column,
    );
    const gap = Math.max(2, width / 8);
    element(
      'rect',
      {
        x: round(x + gap),
        y: round(y(share)),
        width: round(width - 2 * gap),
        height: round(bottom - y(share)),
        class: 'bar',
      },
      column,
    );
    text(column, round(x + width / 2), round(bottom + 1.375 * font), String(sum), {
      class: 'tick',
      'text-anchor': 'middle',
    });
    const title = element('title', {}, column);
    title.textContent =
      'Summe ' +
      sum +
      ': ' +
      (tally.n ? percent(100 * share, 1) : 'noch kein Wurf') +
      ', erwartet ' +
      percent(100 * S.probability(sum), 1);
    points.push(round(x + width / 2) + ',' + round(y(S.probability(sum))));
  });
  element('line', {x1: left, x2: left, y1: top, y2: bottom, class: 'axis'}, svg);
  element('line', {x1: left, x2: right, y1: bottom, y2: bottom, class: 'axis'}, svg);
  element('polyline', {points: points.join(' '), class: 'theory'}, svg);
  points.forEach(function (point) {
    const xy = point.split(',');
    element('circle', {cx: xy[0], cy: xy[1], r: round(font / 4), class: 'theory-point'}, svg);
  });
  if (options.onSelect && !selectors.has(svg)) {
    svg.addEventListener('click', function (event) {
      const target = /** @type {Element | null} */ (event.target);
      const column = target && target.closest && target.closest('[data-sum]');
      const select = selectors.get(svg);
      if (column && select) select(Number(column.getAttribute('data-sum')));
    });
  }
  if (options.onSelect || selectors.has(svg)) selectors.set(svg, options.onSelect || (() => {}));
}

const AXIS_NAMES = [
  'Anzahl der Würfe (logarithmische Skala)',
  'Würfe (logarithmische Skala)',
  'Würfe (log.)',
];

// The convergence chart: `points` of convergence(), for `sum`, after `n` throws in all;
// `marks` ([{n, share}], optional): single results drawn as dots (a class's files);
// `layout`: the size to draw at, else the small chart's.
/**
 * @param {SVGElement | HTMLElement} svg
 * @param {{n: number, share: number}[]} points
 * @param {number} sum
 * @param {number} n
 * @param {{n: number, share: number}[] | null} [marks]
 * @param {Layout | null} [layout]
 */
export function drawConvergence(svg, points, sum, n, marks, layout) {
  layout = sized(layout, LAW);
  begin(svg, layout);
  const font = layout.font;
  const p = S.probability(sum);
  const decades = Math.max(1, Math.ceil(Math.log10(Math.max(n, 10)) - 1e-9));
  const axisTop = Math.min(1, Math.max(0.1, Math.ceil((3 * p) / 0.05) * 0.05));
  const step = niceStep(axisTop);
  let widest = 0;
  for (let l = 0; l <= axisTop + 1e-9; l += step) {
    widest = Math.max(widest, labelWidth(percentLabel(l), font));
  }
  const decadeLabel = function (/** @type {number} */ d) {
    return String(Math.pow(10, d)).replace(/(\d)(?=(\d{3})+$)/g, '$1.');
  };
  const lastWidth = labelWidth(decadeLabel(decades), font);
  const left = Math.ceil(widest + 0.45 * font) + 1;
  // The last decade's label stands centred on the axis' end: it keeps its whole width.
  const right = layout.width - Math.max(1.5 * font, lastWidth / 2 + 2);
  const top = 0.75 * font;
  const bottom = layout.height - 3.25 * font;
  // Labels too wide for their decade are thinned out, from the last one backwards.
  let every = 1;
  while (every < decades && lastWidth + font > (every * (right - left)) / decades) every += 1;
  const x = function (/** @type {number} */ count) {
    return left + (Math.log10(count) / decades) * (right - left);
  };
  const y = function (/** @type {number} */ share) {
    return bottom - (Math.min(share, axisTop) / axisTop) * (bottom - top);
  };
  for (let g = 0; g <= axisTop + 1e-9; g += step) {
    element('line', {x1: left, x2: right, y1: round(y(g)), y2: round(y(g)), class: 'grid'}, svg);
    text(svg, round(left - 0.375 * font), round(y(g) + 0.36 * font), percentLabel(g), {
      class: 'tick',
      'text-anchor': 'end',
    });
  }
  for (let d = 0; d <= decades; ++d) {
    const at = round(x(Math.pow(10, d)));
    element('line', {x1: at, x2: at, y1: top, y2: bottom, class: 'grid'}, svg);
    if ((decades - d) % every === 0) {
      text(svg, at, round(bottom + 1.375 * font), decadeLabel(d), {
        class: 'tick',
        'text-anchor': 'middle',
      });
    }
  }
  text(
    svg,
    layout.width - 2,
    round(bottom + 2.75 * font),
    // The axis' name in full where it fits, shorter on a narrow chart with large labels.
    AXIS_NAMES.find((name) => labelWidth(name, font) <= layout.width - 4) ||
      AXIS_NAMES[AXIS_NAMES.length - 1],
    {class: 'tick', 'text-anchor': 'end'},
  );
  // The band, from one throw to the axis' end.
  const upper = [];
  const lower = [];
  const last = Math.pow(10, decades);
  for (let k = 0; k <= 60 * decades; ++k) {
    let count = Math.pow(10, k / 60);
    if (count > last) count = last;
    const b = S.band(p, count);
    upper.push(round(x(count)) + ',' + round(y(b.high)));
    lower.unshift(round(x(count)) + ',' + round(y(b.low)));
  }
  element('polygon', {points: upper.concat(lower).join(' '), class: 'band'}, svg);
  element('line', {x1: left, x2: right, y1: round(y(p)), y2: round(y(p)), class: 'theory'}, svg);
  if (points.length) {
    element(
      'polyline',
      {
        points: points
          .map(function (point) {
            return round(x(point.n)) + ',' + round(y(point.share));
          })
          .join(' '),
        class: 'frequency',
      },
      svg,
    );
  }
  (marks || []).forEach(function (mark) {
    if (mark.n > 0) {
      element(
        'circle',
        {cx: round(x(mark.n)), cy: round(y(mark.share)), r: round(font * 0.31), class: 'mark'},
        svg,
      );
    }
  });
  element('line', {x1: left, x2: left, y1: top, y2: bottom, class: 'axis'}, svg);
  element('line', {x1: left, x2: right, y1: bottom, y2: bottom, class: 'axis'}, svg);
  const end = points.length ? points[points.length - 1] : null;
  svg.setAttribute(
    'aria-label',
    'Relative Häufigkeit der Summe ' +
      sum +
      ' in Abhängigkeit von der Anzahl der Würfe (logarithmische Skala): ' +
      (end ? 'nach ' + end.n + ' Würfen ' + percent(100 * end.share, 1) : 'noch kein Wurf') +
      ', Wahrscheinlichkeit ' +
      percent(100 * p, 1),
  );
}
