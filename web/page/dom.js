// SPDX-License-Identifier: GPL-2.0-or-later
// The page's elements by id.

/**
 * The element of the page with this id; the page's HTML holds every id the scripts ask for.
 * @template {HTMLElement} [T=HTMLElement]
 * @param {string} id
 * @returns {T}
 */
export function $(id) {
  const element = document.getElementById(id);
  if (!element) throw new Error('the page has no #' + id);
  return /** @type {T} */ (element);
}
