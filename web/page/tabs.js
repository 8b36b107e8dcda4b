// SPDX-License-Identifier: GPL-2.0-or-later
// The tabs of a phone: the picture (with the program's keys under it), the statistics or the
// pooling, each on the whole screen in turn. Elsewhere the tabs are not shown and the page's
// layout shows all three; the chosen tab is kept all the same.
import {$} from './dom.js';

/** @param {'picture' | 'stats' | 'pool'} name */
export function showTab(name) {
  document.body.dataset.tab = name;
  for (const tab of document.querySelectorAll('#tabs [role="tab"]')) {
    tab.setAttribute(
      'aria-selected',
      String(/** @type {HTMLElement} */ (tab).dataset.tab === name),
    );
  }
  if (name === 'picture') $('screen').focus({preventScroll: true});
}

export function setUpTabs() {
  for (const tab of document.querySelectorAll('#tabs [role="tab"]')) {
    const name = /** @type {'picture' | 'stats' | 'pool'} */ (
      /** @type {HTMLElement} */ (tab).dataset.tab
    );
    tab.addEventListener('click', () => showTab(name));
  }
}
