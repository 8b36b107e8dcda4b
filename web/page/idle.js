// SPDX-License-Identifier: GPL-2.0-or-later
// What the page does once it has shown its title and panel and has nothing else to do: the
// views that are not on the first screen, and keeping them for offline use, never compete
// with the first load.

// At the latest this long after it is asked for, even on a page that is never idle.
const MOST_MS = 2000;

/** @param {() => void} task */
export function whenIdle(task) {
  if (typeof requestIdleCallback === 'function') requestIdleCallback(task, {timeout: MOST_MS});
  else setTimeout(task, 100);
}
