// SPDX-License-Identifier: GPL-2.0-or-later
// A view laid over the page (the pupil's code, the camera): shown with its close button in
// focus, closed by that button or Esc, the focus then back where it was.
import {addStyle} from './add_style.js';

// The whole window, on top of the page (which is hidden meanwhile, by the page's own rules).
const OVERLAY_STYLE =
  '.overlay{position:fixed;inset:0;z-index:10;background:#000;overflow:auto;padding:1vh 2vw;' +
  'box-sizing:border-box;font-size:max(16px,2.3vh)}' +
  '.overlay[hidden]{display:none}' +
  '.overlay .overlay-head{display:flex;align-items:center;gap:1em}' +
  '.overlay h2{flex:1;margin:.3em 0;font-size:1.1em}' +
  '.overlay input[type="text"]{font:inherit;color:#eee;background:#222;border:1px solid #777;' +
  'min-height:44px;box-sizing:border-box;max-width:100%}';

/**
 * @param {HTMLElement} box  the view, hidden while closed
 * @param {HTMLElement} closeButton
 * @param {() => void} [onClose]  what the view does as it closes (the camera stops)
 */
export function makeOverlay(box, closeButton, onClose) {
  addStyle(OVERLAY_STYLE);
  let opener = /** @type {HTMLElement | null} */ (null);
  const close = () => {
    if (onClose) onClose();
    box.hidden = true;
    document.body.classList.remove('overlay-open');
    if (opener) opener.focus({preventScroll: true});
  };
  closeButton.addEventListener('click', close);
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Escape') return;
    event.stopImmediatePropagation();
    close();
  });
  return {
    show() {
      opener = /** @type {HTMLElement | null} */ (document.activeElement);
      box.hidden = false;
      document.body.classList.add('overlay-open');
      closeButton.focus({preventScroll: true});
    },
    close,
  };
}

/**
 * A dialog laid over the page, added to it hidden: its heading `title` beside a close button
 * labelled `closeLabel`, then `body` (HTML). Its ids: NAME-view, NAME-title, NAME-close.
 * @param {string} name
 * @param {string} title
 * @param {string} closeLabel
 * @param {string} body
 * @returns {HTMLDivElement}
 */
export function makeDialogBox(name, title, closeLabel, body) {
  const box = document.createElement('div');
  box.id = `${name}-view`;
  box.className = 'overlay';
  box.setAttribute('role', 'dialog');
  box.setAttribute('aria-modal', 'true');
  box.setAttribute('aria-labelledby', `${name}-title`);
  box.hidden = true;
  box.innerHTML =
    `<div class="overlay-head"><h2 id="${name}-title">${title}</h2>` +
    `<button type="button" id="${name}-close">${closeLabel}</button></div>` +
    body;
  document.body.appendChild(box);
  return box;
}
