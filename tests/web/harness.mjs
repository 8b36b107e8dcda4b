// SPDX-License-Identifier: GPL-2.0-or-later
// What the engine tests run in the page before its own scripts (a prelude of serve.mjs): the
// clock stands still, what the page reports as wrong is kept (WebKitWebDriver shows no
// console), and the features named in ?without= are gone.
export function harness(now) {
  const problems = (window.pageProblems = []);
  const error = console.error;
  console.error = function (...args) {
    problems.push(`console error: ${args.join(' ')}`);
    return error.apply(this, args);
  };
  window.addEventListener(
    'error',
    (event) => {
      problems.push(
        event.message
          ? `page error: ${event.message}`
          : `not loaded: ${event.target.src || event.target.href}`,
      );
    },
    true,
  );
  window.addEventListener('unhandledrejection', (event) =>
    problems.push(`unhandled rejection: ${event.reason}`),
  );
  const RealDate = Date;
  function FixedDate(...args) {
    if (!new.target) return new RealDate(now).toString();
    return args.length ? new RealDate(...args) : new RealDate(now);
  }
  FixedDate.prototype = RealDate.prototype;
  FixedDate.now = () => now;
  FixedDate.UTC = RealDate.UTC;
  FixedDate.parse = RealDate.parse;
  window.Date = FixedDate;
  const without = new URLSearchParams(location.search).get('without') || '';
  for (const feature of without.split(',')) {
    if (feature === 'CompressionStream') delete window.CompressionStream;
    if (feature === 'fullscreen') delete Element.prototype.requestFullscreen;
    if (feature === 'serviceWorker') delete Navigator.prototype.serviceWorker;
  }
}
