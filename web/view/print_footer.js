// SPDX-License-Identifier: GPL-2.0-or-later
// The worksheet's foot line, kept up to date with the panel: the sheet printed by the browser's
// own print command has it too.
import {$} from '../page/dom.js';
import {two} from '../page/downloads.js';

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
