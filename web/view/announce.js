// SPDX-License-Identifier: GPL-2.0-or-later
// Announcements for screen readers: a polite live region.
import {$} from '../page/dom.js';

/** @param {string} text */
export function announce(text) {
  $('announce').textContent = text;
}

/**
 * The run in one sentence: its throws and its most frequent sum.
 * @param {import('../lesson/statistics.js').Tally} tally
 */
export function describeRun(tally) {
  let most = 0;
  for (let k = 1; k < 11; ++k) if (tally.counts[k] > tally.counts[most]) most = k;
  return (
    tally.n +
    ' Würfe. Am häufigsten Summe ' +
    (most + 2) +
    ' mit ' +
    tally.counts[most] +
    ' Würfen.'
  );
}
