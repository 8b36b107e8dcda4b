// SPDX-License-Identifier: GPL-2.0-or-later
// A view loaded on demand brings its style sheet with it, so that the page's first load does
// not carry it: added to the page once, after the page's own.

/** @type {Set<string>} */
const added = new Set();

/** @param {string} css */
export function addStyle(css) {
  if (added.has(css)) return;
  added.add(css);
  const sheet = document.createElement('style');
  sheet.textContent = css;
  document.head.appendChild(sheet);
}
