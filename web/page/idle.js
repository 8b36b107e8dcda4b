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

// A page being left cuts off the fetches of the parts it was still loading: that is no failure
// of theirs to report. Back from the browser's page cache, it runs again.
let leaving = false;
window.addEventListener('pagehide', () => {
  leaving = true;
});
window.addEventListener('pageshow', () => {
  leaving = false;
});

/**
 * What to do when a later part of the page did not load: say so on the console, unless the page
 * is being left.
 * @param {string} what the part, as the message names it
 * @returns {(error: unknown) => void}
 */
export function notLoaded(what) {
  return (error) => {
    if (!leaving) console.error(`the ${what} could not be loaded: ${error}`);
  };
}

/** Whether the page is being left. */
export const beingLeft = () => leaving;

/**
 * A later part of the page, loaded by `load` at its first use and kept; a load that failed is
 * not kept, so the next use asks for the part again (a load cut off as the service worker
 * changes, or by a network that was away a moment, is not the last word).
 * @template T
 * @param {() => Promise<T>} load
 * @returns {() => Promise<T>}
 */
export function laterPart(load) {
  /** @type {Promise<T> | null} */
  let loading = null;
  return () => {
    if (!loading) {
      loading = load().catch((error) => {
        loading = null;
        throw error;
      });
    }
    return loading;
  };
}

// How long a part that did not load when the page was idle waits before it is asked for again.
const AGAIN_MS = 3000;

/**
 * Loads a later part once the page is idle, by `start` (a laterPart, or what loads it and sets
 * it going); one that does not load then is asked for once more a few seconds later, and only
 * a second failure is reported.
 * @param {string} what the part, as the message names it
 * @param {() => Promise<unknown>} start
 */
export function whenIdleLoad(what, start) {
  whenIdle(() => {
    start().catch((error) => {
      if (leaving) return;
      console.warn(`the ${what} did not load (${error}); it is asked for again`);
      setTimeout(() => whenIdle(() => start().catch(notLoaded(what))), AGAIN_MS);
    });
  });
}
