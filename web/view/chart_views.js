// SPDX-License-Identifier: GPL-2.0-or-later
// The page's charts drawn at the size they take, and any one of them shown large ("Groß
// zeigen", full screen where the browser has it) with the same data, drawn again whenever the
// data change. A chart is registered with the element it is drawn into and a function that
// draws it at a given layout; whoever changes its data calls refresh(). The charts themselves
// know nothing of this: drawing at a layout is all they offer.
//
//   views.register(id, {svg, title: () => text, shape: BARS | LAW | {width, height, font},
//                       draw: (svg, layout) => void})
//   views.refresh(id?)   draws that chart (or every chart) small and, when it is open, large
//   views.open(id) / views.close()
//   views.printing(on)   every chart at its small shape, for the sheet
import {laterPart} from '../page/idle.js';
import {BARS, layoutFor} from './charts.js';

/**
 * A chart the views know: where it is drawn small, its title for the large view, the shape of
 * its small layout, and how it is drawn at a layout.
 * @typedef {object} ChartView
 * @property {SVGSVGElement | HTMLElement} svg
 * @property {() => string} title
 * @property {import('./charts.js').Layout} [shape]
 * @property {(svg: SVGSVGElement | HTMLElement, layout: import('./charts.js').Layout) => void} draw
 * @property {HTMLButtonElement} [button]  its "Groß zeigen", made when it is registered
 * @property {string} [drawn]  the layout it was last drawn small at
 */
/** @type {Record<string, ChartView>} */
const charts = {};
/** @type {string[]} */
const order = [];
/** @type {import('./large_view.js').LargeView | null} the large view, once it has come */
let large = null;
const loadLarge = laterPart(() =>
  import('./large_view.js').then((m) => {
    large = m.makeLargeView(charts);
    return large;
  }),
);

// Labels at least this share of the viewport's height on a wide screen (a projector), so
// that they are read from the back of the room; elsewhere the chart's own proportions.
export const BACK_ROW = 0.023;
function wideScreen() {
  return window.innerWidth >= 1024 && window.innerWidth > window.innerHeight;
}
/** @param {ChartView} chart */
function shapeOf(chart) {
  return chart.shape || BARS;
}
/** @param {ChartView} chart */
function smallLayout(chart) {
  const width = chart.svg.clientWidth || chart.svg.getBoundingClientRect().width;
  if (!width) return null; // not shown now: drawn once it is
  return layoutFor(
    shapeOf(chart),
    Math.round(width),
    wideScreen() ? BACK_ROW * window.innerHeight : 0,
  );
}
/** @param {import('./charts.js').Layout | null} layout */
function key(layout) {
  return layout ? layout.width + 'x' + layout.font : '';
}
let printing = false; // the sheet's charts: each at its small shape, whatever the screen
/** @param {ChartView} chart */
function drawSmall(chart) {
  const layout = printing ? null : smallLayout(chart);
  chart.draw(chart.svg, layout || shapeOf(chart));
  chart.drawn = key(layout);
}
/** @param {string} [id] */
function refresh(id) {
  (id ? [id] : order).forEach(function (key) {
    const chart = charts[key];
    if (!chart) return;
    drawSmall(chart);
    if (large && key === large.openId()) large.draw();
  });
}

export const views = {
  /** @param {string} id @param {ChartView} chart */
  register: function (id, chart) {
    if (!charts[id]) order.push(id);
    charts[id] = chart;
    chart.shape = chart.shape || BARS;
    // Every chart gets its button, after the chart.
    if (!chart.button) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'show-large';
      button.textContent = 'Groß zeigen';
      button.setAttribute('aria-label', 'Groß zeigen: ' + chart.title());
      button.dataset.chart = id;
      button.addEventListener('click', function () {
        views.open(id);
      });
      chart.svg.insertAdjacentElement('afterend', button);
      chart.button = button;
    }
    drawSmall(chart);
  },
  refresh: refresh,
  /** The large view's code, ahead of its first use (a full screen is asked for at a click). */
  loadLarge,
  /** @param {string} id */
  open(id) {
    if (!charts[id]) return;
    if (large) large.open(id);
    else views.loadLarge().then((view) => view.open(id), console.error);
  },
  close() {
    if (large) large.close();
  },
  get openId() {
    return large ? large.openId() : null;
  },
  // The sheet prints every chart at its small shape, labels in proportion to it.
  /** @param {boolean} on */
  printing: function (on) {
    printing = on;
    refresh();
  },
  /** @param {Element} element  drawn again when it changes size (the panel) */
  observe(element) {
    if (observer) observer.observe(element);
  },
};

// A new size of the window or of the panel draws the charts at their new size; a chart's
// own drawing changes only its height, which is no reason to draw it again.
/** @type {number | null} */
let pending = null;
function resized() {
  if (pending !== null) return;
  pending = requestAnimationFrame(function () {
    pending = null;
    if (printing) return;
    order.forEach(function (id) {
      const chart = charts[id];
      const layout = smallLayout(chart);
      if (key(layout) !== chart.drawn) drawSmall(chart);
    });
    if (large && large.openId()) large.draw();
  });
}
window.addEventListener('resize', resized);
const observer = window.ResizeObserver ? new ResizeObserver(resized) : null;
