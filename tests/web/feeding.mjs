// SPDX-License-Identifier: GPL-2.0-or-later
// Run in the page by the tests of many throws: notes the blanks typed ahead of the throws
// shown, and when the panel changes.
export function noteFeeding() {
  window.feeding = {typed: 0, shown: 0, ahead: 0, panel: []};
  window.addEventListener(
    'keydown',
    (event) => {
      if (event.key !== ' ') return;
      const f = window.feeding;
      f.typed += 1;
      f.ahead = Math.max(f.ahead, f.typed - f.shown);
    },
    true,
  );
  const shown = window.Module.page.throwShown;
  window.Module.page.throwShown = (...args) => {
    window.feeding.shown += 1;
    shown(...args);
  };
  new MutationObserver(() => window.feeding.panel.push(performance.now())).observe(
    document.getElementById('stats-n'),
    {childList: true},
  );
}

// In the page: no button of many throws is pressed, so no run is going.
export const runOver = () =>
  [...document.querySelectorAll('#many button[data-throws]')].every(
    (b) => b.getAttribute('aria-pressed') === 'false',
  );
