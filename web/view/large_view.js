// SPDX-License-Identifier: GPL-2.0-or-later
// One of the page's charts shown large ("Groß zeigen"): the chart alone on the whole window,
// full screen where the browser has it, under its title, drawn again whenever its data change
// (chart_views.js asks). Closed by its button, Esc, or by leaving full screen the browser's
// own way; the focus then goes back to the button that opened it. Loaded once the page is idle.
import {addStyle} from './add_style.js';

const STYLE =
  '#large-view{position:fixed;inset:0;z-index:10;background:#000;display:flex;' +
  'flex-direction:column;padding:1vh 2vw;box-sizing:border-box;font-size:max(16px,3vh)}' +
  '#large-view[hidden]{display:none}' +
  '#large-view .large-head{display:flex;align-items:center;gap:1em}' +
  '#large-view h2{flex:1;margin:0;font-size:1em}' +
  '#large-view svg{flex:1;min-height:0;width:100%;height:auto;margin:0}';

/**
 * @typedef {object} LargeView
 * @property {(id: string) => void} open
 * @property {() => void} close
 * @property {() => void} draw  the open chart drawn again
 * @property {() => string | null} openId
 */

/**
 * @param {Record<string, import('./chart_views.js').ChartView>} charts  the page's charts, by id
 * @returns {LargeView}
 */
export function makeLargeView(charts) {
  addStyle(STYLE);
  /** @type {string | null} */
  let openId = null;
  /** Settles once the large view has left full screen, when it was asked to. */
  let leaving = Promise.resolve();
  let fullscreen = false;
  /** @type {Element | null} */
  let opener = null;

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
  const closeButton = doc.createElement('button');
  closeButton.type = 'button';
  closeButton.textContent = 'Schließen';
  closeButton.addEventListener('click', () => close());
  head.append(title, closeButton);
  const svg = /** @type {SVGSVGElement} */ (
    doc.createElementNS('http://www.w3.org/2000/svg', 'svg')
  );
  svg.setAttribute('class', 'chart');
  svg.setAttribute('role', 'img');
  box.append(head, svg);
  doc.body.appendChild(box);
  box.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') {
      event.stopImmediatePropagation();
      close();
    }
  });
  // Leaving full screen by the browser's own way (Esc, a gesture) closes the view too.
  // Judged by the state now, not by the event: an event of an earlier view's leaving may come
  // after the next view has gone full screen.
  doc.addEventListener('fullscreenchange', () => {
    const full = doc.fullscreenElement === box;
    if (fullscreen && !full && openId) close();
    fullscreen = full;
  });

  function layout() {
    const width = svg.clientWidth;
    const height = svg.clientHeight;
    if (!width || !height) return null;
    const font = Math.max(14, 0.032 * Math.min(window.innerHeight, window.innerWidth));
    return {width: Math.round(width), height: Math.round(height), font: font};
  }

  function draw() {
    const chart = openId ? charts[openId] : null;
    const at = layout();
    if (!chart || !at) return;
    chart.draw(svg, at);
    title.textContent = chart.title();
    svg.setAttribute('aria-label', chart.svg.getAttribute('aria-label') || '');
  }

  /** @param {string} id */
  function open(id) {
    if (!charts[id]) return;
    opener = doc.activeElement;
    openId = id;
    box.hidden = false;
    doc.body.classList.add('large-open');
    fullscreen = false;
    if (box.requestFullscreen) {
      // Asked once the last view has left full screen: a browser may grant the new request
      // before it has done with the old leave, and then leave the new view.
      leaving
        .then(() => (openId === id ? box.requestFullscreen() : undefined))
        .then(() => {
          // Granted after the view was closed (a browser may take its time): left again.
          if (openId !== id) {
            if (doc.fullscreenElement === box) doc.exitFullscreen().catch(() => {});
            return;
          }
          fullscreen = doc.fullscreenElement === box;
          draw();
        })
        .catch(() => {});
    }
    draw();
    closeButton.focus({preventScroll: true});
  }

  function close() {
    if (!openId) return;
    openId = null;
    box.hidden = true;
    doc.body.classList.remove('large-open');
    if (doc.fullscreenElement === box) leaving = doc.exitFullscreen().catch(() => {});
    fullscreen = false;
    const back = /** @type {HTMLElement | null} */ (opener);
    if (back && back.focus) back.focus({preventScroll: true});
  }

  return {open, close, draw, openId: () => openId};
}
