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

const charts = {};
const order = [];
let openId = null;
let large = null; // {box, title, svg, close} once made

// Labels at least this share of the viewport's height on a wide screen (a projector), so
// that they are read from the back of the room; elsewhere the chart's own proportions.
const BACK_ROW = 0.023;
function wideScreen() {
  return window.innerWidth >= 1024 && window.innerWidth > window.innerHeight;
}
function smallLayout(chart) {
  const width = chart.svg.clientWidth || chart.svg.getBoundingClientRect().width;
  if (!width) return null; // not shown now: drawn once it is
  return layoutFor(
    chart.shape,
    Math.round(width),
    wideScreen() ? BACK_ROW * window.innerHeight : 0,
  );
}
function largeLayout() {
  const width = large.svg.clientWidth;
  const height = large.svg.clientHeight;
  if (!width || !height) return null;
  const font = Math.max(14, 0.032 * Math.min(window.innerHeight, window.innerWidth));
  return {width: Math.round(width), height: Math.round(height), font: font};
}

function key(layout) {
  return layout ? layout.width + 'x' + layout.font : '';
}
let printing = false; // the sheet's charts: each at its small shape, whatever the screen
function drawSmall(chart) {
  const layout = printing ? null : smallLayout(chart);
  chart.draw(chart.svg, layout || chart.shape);
  chart.drawn = key(layout);
}
function drawLarge() {
  const chart = charts[openId];
  const layout = largeLayout();
  if (!chart || !layout) return;
  chart.draw(large.svg, layout);
  large.title.textContent = chart.title();
  large.svg.setAttribute('aria-label', chart.svg.getAttribute('aria-label') || '');
}

function refresh(id) {
  (id ? [id] : order).forEach(function (key) {
    const chart = charts[key];
    if (!chart) return;
    drawSmall(chart);
    if (key === openId) drawLarge();
  });
}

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
  doc.addEventListener('fullscreenchange', function () {
    if (!doc.fullscreenElement && openId && large.fullscreen) views.close();
  });
  return {box: box, title: title, svg: svg, close: close, fullscreen: false, opener: null};
}

export const views = {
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
  printing: function (on) {
    printing = on;
    refresh();
  },
  open: function (id) {
    if (!charts[id]) return;
    large = large || makeLarge();
    large.opener = document.activeElement;
    openId = id;
    large.box.hidden = false;
    document.body.classList.add('large-open');
    large.fullscreen = false;
    if (large.box.requestFullscreen) {
      large.box
        .requestFullscreen()
        .then(function () {
          large.fullscreen = true;
          drawLarge();
        })
        .catch(function () {});
    }
    drawLarge();
    large.close.focus({preventScroll: true});
  },
  close: function () {
    if (!openId) return;
    openId = null;
    large.box.hidden = true;
    document.body.classList.remove('large-open');
    const doc = document;
    if (doc.fullscreenElement === large.box) doc.exitFullscreen().catch(function () {});
    large.fullscreen = false;
    if (large.opener && large.opener.focus) large.opener.focus({preventScroll: true});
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
