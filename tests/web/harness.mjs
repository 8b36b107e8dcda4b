// SPDX-License-Identifier: GPL-2.0-or-later
// What the engine tests run in the page before its own scripts (a prelude of serve.mjs): the
// clock stands still (window.runClock() lets it run on from there), the dice are the replay
// tool's seeded ones for every throw (seededDice), what the page reports as wrong is kept
// (WebKitWebDriver shows no console), and the features named in ?without= are gone. Each is
// put into the page's prelude as its own text: `(${harness})(now);(${seededDice})(seed);`.

/** The seed of the tests' dice: the page's, and the replay tool's --fair-dice. */
export const DICE_SEED = 2027;
/** The replay tool's arguments for the same dice. */
export const DICE_ARGS = ['--fair-dice', String(DICE_SEED)];

// Run in the page before its scripts: every throw, typed keys and mode 3's included, with the
// sound dice (the page's remembered choice "für alle Würfe"), and those the replay tool's of
// `seed` (Module.diceSeed, which the page gives the program with its choice of dice), set as
// soon as the program's code runs, before the lesson chooses the dice. Since they never wait
// for the clock, a clock that stands still throws as the replay with --tick-ms 0 does.
// window.diceSeeded tells when the seed is set.
export function seededDice(seed) {
  try {
    localStorage.setItem(
      'augensumme.dice',
      JSON.stringify({many: 'Zufallsgenerator', forAll: true}),
    );
  } catch {
    // no storage: the test of this page fails on its throws, and says where
  }
  window.diceSeeded = false;
  // The timer functions of now: a test's fake clock installed later (Playwright's) must not
  // take the one to clear this timer away from the one that set it.
  const every = window.setInterval.bind(window);
  const stop = window.clearInterval.bind(window);
  const timer = every(() => {
    const program = window.Module;
    if (window.diceSeeded || !program || !program.calledRun || !program.ccall) return;
    stop(timer);
    program.diceSeed = seed;
    window.diceSeeded = true;
  }, 1);
}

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
  // From runClock() on, the clock runs from `now` at its real pace.
  let runningSince = null;
  const time = () => (runningSince === null ? now : now + (RealDate.now() - runningSince));
  window.runClock = () => {
    if (runningSince === null) runningSince = RealDate.now();
  };
  function FixedDate(...args) {
    if (!new.target) return new RealDate(time()).toString();
    return args.length ? new RealDate(...args) : new RealDate(time());
  }
  FixedDate.prototype = RealDate.prototype;
  FixedDate.now = () => time();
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
