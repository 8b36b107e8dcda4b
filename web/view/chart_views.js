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
/**
 * @typedef {object} Large
 * @property {HTMLElement} box
 * @property {HTMLElement} title
 * @property {SVGSVGElement} svg
 * @property {HTMLButtonElement} close
 * @property {boolean} fullscreen
 * @property {Element | null} opener
 */

/** @type {Record<string, ChartView>} */
const charts = {};
/** @type {string[]} */
const order = [];
/** @type {string | null} */
let openId = null;
/** @type {Large | null} */
let large = null;
/** Settles once the large view has left full screen, when it was asked to. */
let leaving = Promise.resolve();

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
function largeLayout() {
  if (!large) return null;
  const width = large.svg.clientWidth;
  const height = large.svg.clientHeight;
  if (!width || !height) return null;
  const font = Math.max(14, 0.032 * Math.min(window.innerHeight, window.innerWidth));
  return {width: Math.round(width), height: Math.round(height), font: font};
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
function drawLarge() {
  const chart = openId ? charts[openId] : null;
  const layout = largeLayout();
  if (!chart || !layout || !large) return;
  chart.draw(large.svg, layout);
  large.title.textContent = chart.title();
  large.svg.setAttribute('aria-label', chart.svg.getAttribute('aria-label') || '');
}

/** @param {string} [id] */
function refresh(id) {
  (id ? [id] : order).forEach(function (key) {
    const chart = charts[key];
    if (!chart) return;
    drawSmall(chart);
    if (key === openId) drawLarge();
  });
}

/** @returns {Large} */
function makeLarge() {
  const doc = document;
  const box = doc.createElement('div');
  box.id = 'large-view';
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
  box.setAttribute('aria-labelledby', 'large-title');
  box.hidden = true;
  const head = doc.createElement('div');
  head.className = 'large-head';
  const title = doc.createElement('h2');
  title.id = 'large-title';
  const close = doc.createElement('button');
  close.type = 'button';
  close.textContent = 'Schließen';
  close.addEventListener('click', function () {
    views.close();
  });
  head.append(title, close);
  const svg = doc.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('class', 'chart');
  svg.setAttribute('role', 'img');
  box.append(head, svg);
  doc.body.appendChild(box);
  box.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') {
      event.stopImmediatePropagation();
      views.close();
    }
  });
  // Leaving full screen by the browser's own way (Esc, a gesture) closes the view too.
  // Judged by the state now, not by the event: an event of an earlier view's leaving may come
  // after the next view has gone full screen.
  doc.addEventListener('fullscreenchange', function () {
    if (!large) return;
    const full = doc.fullscreenElement === large.box;
    if (large.fullscreen && !full && openId) views.close();
    large.fullscreen = full;
  });
  return {
    box,
    title,
    svg: /** @type {SVGSVGElement} */ (svg),
    close,
    fullscreen: false,
    opener: null,
  };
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
  // The sheet prints every chart at its small shape, labels in proportion to it.
  /** @param {boolean} on */
  printing: function (on) {
    printing = on;
    refresh();
  },
  /** @param {string} id */
  open: function (id) {
    if (!charts[id]) return;
    const view = (large = large || makeLarge());
    view.opener = document.activeElement;
    openId = id;
    view.box.hidden = false;
    document.body.classList.add('large-open');
    view.fullscreen = false;
    if (view.box.requestFullscreen) {
      // Asked once the last view has left full screen: a browser may grant the new request
      // before it has done with the old leave, and then leave the new view.
      leaving
        .then(() => (openId === id ? view.box.requestFullscreen() : undefined))
        .then(function () {
          // Granted after the view was closed (a browser may take its time): left again.
          if (openId !== id) {
            if (document.fullscreenElement === view.box) document.exitFullscreen().catch(() => {});
            return;
          }
          view.fullscreen = document.fullscreenElement === view.box;
          drawLarge();
        })
        .catch(function () {});
    }
    drawLarge();
    view.close.focus({preventScroll: true});
  },
  close: function () {
    if (!openId || !large) return;
    openId = null;
    large.box.hidden = true;
    document.body.classList.remove('large-open');
    const doc = document;
    if (doc.fullscreenElement === large.box) leaving = doc.exitFullscreen().catch(() => {});
    large.fullscreen = false;
    const opener = /** @type {HTMLElement | null} */ (large.opener);
    if (opener && opener.focus) opener.focus({preventScroll: true});
  },
  get openId() {
    return openId;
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
    if (openId) drawLarge();
  });
}
window.addEventListener('resize', resized);
const observer = window.ResizeObserver ? new ResizeObserver(resized) : null;
