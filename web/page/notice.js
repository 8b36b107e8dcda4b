// SPDX-License-Identifier: GPL-2.0-or-later
// A short message over the page that something did not work (a picture not saved), read out
// by screen readers; it goes after a while, or with the next one.
import {$} from './dom.js';

const SHOWN_MS = 10000;
/** @type {ReturnType<typeof setTimeout> | null} */
let timer = null;

/** @param {string} text */
export function showNotice(text) {
  const notice = $('notice');
  notice.textContent = text;
  notice.hidden = false;
  if (timer !== null) clearTimeout(timer);
  timer = setTimeout(() => {
    notice.hidden = true;
    timer = null;
  }, SHOWN_MS);
}
