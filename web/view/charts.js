// SPDX-License-Identifier: GPL-2.0-or-later
// The charts of the statistics, drawn into SVG elements from a tally or a sequence of sums,
// whoever threw them (this page's program or a class's pooled files): the relative frequency
// of every sum in per cent with the theoretical distribution, and the relative frequency of
// one sum against the number of throws on a logarithmic axis, with its probability and the
// band p ± 2·√(p(1−p)/n). Colours come from the page's CSS by class, so print can change
// them.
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
/**
 * @param {number} value
 */
function round(value) {
  return Math.round(value * 100) / 100;
}

// A step for an axis from 0 to `top` with three to six lines.
/**
 * @param {number} top
 */
function niceStep(top) {
  const steps = [0.01, 0.02, 0.05, 0.1, 0.2, 0.25, 0.5, 1];
  for (let i = 0; i < steps.length; ++i) if (top / steps[i] <= 6) return steps[i];
  return 1;
}
/**
 * @param {number} share
 */
function percentLabel(share) {
  return percent(100 * share, share < 0.1 && Math.round(share * 1000) % 10 ? 1 : 0);
}

// The bar chart of `tally`. options.selected: the sum drawn marked; options.onSelect(sum):
// a tap or click on a sum's column.
/**
 * @param {SVGElement | HTMLElement} svg
 * @param {S.Tally} tally
 * @param {{selected?: number, onSelect?: (sum: number) => void}} [options]
 */
export function drawBars(svg, tally, options) {
  options = options || {};
  svg.textContent = '';
  const left = 34,
    right = 228,
    top = 6,
    bottom = 110;
  const shares = S.relativeFrequencies(tally);
  let highest = 1 / 6;
  shares.forEach(function (share) {
    if (share > highest) highest = share;
  });
  const step = niceStep(highest);
  const axisTop = Math.ceil(highest / step - 1e-9) * step;
  /** @param {number} share */
  const y = function (share) {
    return bottom - (share / axisTop) * (bottom - top);
  };
  for (let g = 0; g <= axisTop + 1e-9; g += step) {
    element('line', {x1: left, x2: right, y1: round(y(g)), y2: round(y(g)), class: 'grid'}, svg);
    text(svg, left - 3, round(y(g)) + 3, percentLabel(g), {class: 'tick', 'text-anchor': 'end'});
  }
  const width = (right - left) / S.SUMS.length;
  /** @type {string[]} */
  const points = [];
  S.SUMS.forEach(function (/** @type {number} */ sum, /** @type {number} */ k) {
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
    element(
      'rect',
      {
        x: round(x + 2),
        y: round(y(share)),
        width: round(width - 4),
        height: round(bottom - y(share)),
        class: 'bar',
      },
      column,
    );
    text(column, round(x + width / 2), bottom + 11, String(sum), {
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
    element('circle', {cx: xy[0], cy: xy[1], r: 2, class: 'theory-point'}, svg);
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

// The convergence chart: `points` of convergence(), for `sum`, after `n` throws in all;
// `marks` ([{n, share}], optional): single results drawn as dots (a class's files).
/**
 * @param {SVGElement | HTMLElement} svg
 * @param {{n: number, share: number}[]} points
 * @param {number} sum
 * @param {number} n
 * @param {{n: number, share: number}[]} [marks]
 */
export function drawConvergence(svg, points, sum, n, marks) {
  svg.textContent = '';
  const left = 34,
    right = 228,
    top = 6,
    bottom = 110;
  const p = S.probability(sum);
  const decades = Math.max(1, Math.ceil(Math.log10(Math.max(n, 10)) - 1e-9));
  const axisTop = Math.min(1, Math.max(0.1, Math.ceil((3 * p) / 0.05) * 0.05));
  /** @param {number} count */
  const x = function (count) {
    return left + (Math.log10(count) / decades) * (right - left);
  };
  /** @param {number} share */
  const y = function (share) {
    return bottom - (Math.min(share, axisTop) / axisTop) * (bottom - top);
  };
  const step = niceStep(axisTop);
  for (let g = 0; g <= axisTop + 1e-9; g += step) {
    element('line', {x1: left, x2: right, y1: round(y(g)), y2: round(y(g)), class: 'grid'}, svg);
    text(svg, left - 3, round(y(g)) + 3, percentLabel(g), {class: 'tick', 'text-anchor': 'end'});
  }
  for (let d = 0; d <= decades; ++d) {
    const at = round(x(Math.pow(10, d)));
    element('line', {x1: at, x2: at, y1: top, y2: bottom, class: 'grid'}, svg);
    text(svg, at, bottom + 11, String(Math.pow(10, d)).replace(/(\d)(?=(\d{3})+$)/g, '$1.'), {
      class: 'tick',
      'text-anchor': 'middle',
    });
  }
  text(svg, right, bottom + 22, 'Würfe (logarithmisch)', {class: 'tick', 'text-anchor': 'end'});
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
        {cx: round(x(mark.n)), cy: round(y(mark.share)), r: 2.5, class: 'mark'},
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
      ' gegen die Zahl der Würfe, logarithmisch: ' +
      (end ? 'nach ' + end.n + ' Würfen ' + percent(100 * end.share, 1) : 'noch kein Wurf') +
      ', Wahrscheinlichkeit ' +
      percent(100 * p, 1),
  );
}
