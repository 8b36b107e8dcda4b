// SPDX-License-Identifier: GPL-2.0-or-later
// The worksheet: the panel printed on one page, the date and the number of throws under it.
import {$} from '../page/dom.js';
import {two} from '../page/downloads.js';
import {onPress} from '../page/keys.js';

/** @param {number} throws */
export function noteForPrint(throws) {
  const d = new Date();
  $('print-footer').textContent =
    'Zwei Würfel werden geworfen · ' +
    two(d.getDate()) +
    '.' +
    two(d.getMonth() + 1) +
    '.' +
    d.getFullYear() +
    ', ' +
    two(d.getHours()) +
    ':' +
    two(d.getMinutes()) +
    ' Uhr · ' +
    throws +
    ' Würfe';
}

/** @param {() => void} render  brings the panel up to date before it is printed */
export function setUpWorksheet(render) {
  window.addEventListener('beforeprint', render);
  onPress($('print'), () => {
    render();
    window.print();
  });
}
