// SPDX-License-Identifier: GPL-2.0-or-later
// "Ist dieser Würfel fair?": many runs of throws of each source, each run's chi-squared, and
// where the values fall against the distribution of chi-squared with 10 degrees of freedom,
// which fair dice follow: 5 % of runs below 3.94 and 5 % above 18.31. The program's dice are
// thrown on a counted clock at the page's pace (clock_dice.js), so the runs take a moment.
import * as S from './statistics.js';
import {LOWER_5, UPPER_5} from './chi_square_reading.js';
import {
  ClockDice,
  START_STATE,
  DAY_HUNDREDTHS,
  throwsAtPagePace,
  hundredthsAt,
} from './clock_dice.js';
import {Source} from './dice_source.js';

export const RUNS = 20;
export const THROWS = 1000;
/** The hours of a school day at which the program's dice are shown. */
export const SCHOOL_HOURS = [8, 9, 10, 11, 12, 13, 14, 15];

/**
 * The density of chi-squared with `k` degrees of freedom (10 unless given) at x.
 * @param {number} x
 * @param {number} [k]
 */
export function chiSquaredDensity(x, k = S.DEGREES_OF_FREEDOM) {
  if (!(x > 0)) return x === 0 && k === 2 ? 0.5 : 0;
  const half = k / 2;
  // In logarithms: no overflow far out in the tail.
  let logGammaHalf = 0;
  for (let i = half - 1; i > 1; --i) logGammaHalf += Math.log(i);
  if (!Number.isInteger(half)) logGammaHalf = logGammaOfHalfInteger(half);
  return Math.exp((half - 1) * Math.log(x) - x / 2 - half * Math.LN2 - logGammaHalf);
}

/**
 * ln Γ(a) for a = m + 1/2: Γ(1/2) = √π, Γ(a + 1) = a Γ(a).
 * @param {number} a
 */
function logGammaOfHalfInteger(a) {
  let value = 0.5 * Math.log(Math.PI);
  for (let b = 0.5; b < a; b += 1) value += Math.log(b);
  return value;
}

/** @param {Uint8Array | number[]} sums */
function chiOfSums(sums) {
  const tally = S.emptyTally();
  for (let i = 0; i < sums.length; ++i) tally.counts[sums[i] - 2] += 1;
  tally.n = sums.length;
  return S.chiSquared(tally);
}

/**
 * How many of the values lie below the 5 % line and above the 95 % line.
 * @param {number[]} values
 */
export function tails(values) {
  let below = 0;
  let above = 0;
  for (const v of values) {
    if (v < LOWER_5) ++below;
    else if (v > UPPER_5) ++above;
  }
  return {below: below, above: above};
}

/**
 * Chi-squared of `runs` runs of `throws` throws of the sound source.
 * @param {{die: () => number}} dice
 */
export function soundRuns(dice, runs = RUNS, throws = THROWS) {
  const values = [];
  const sums = new Uint8Array(throws);
  for (let r = 0; r < runs; ++r) {
    for (let i = 0; i < throws; ++i) sums[i] = dice.die() + dice.die();
    values.push(chiOfSums(sums));
  }
  return values;
}

/**
 * Chi-squared of `runs` runs of `throws` throws of the program's dice at the page's pace, one
 * run after the other from the clock reading `start` on, as a class would throw them there.
 * The generator starts as the program starts.
 * @param {number} start  hundredths since midnight
 */
export function clockRuns(start, runs = RUNS, throws = THROWS, state = START_STATE) {
  const dice = new ClockDice(state);
  const values = [];
  let at = start;
  for (let r = 0; r < runs; ++r) {
    const run = throwsAtPagePace(dice, at, throws);
    values.push(chiOfSums(run.sums));
    at = (run.end + 1) % DAY_HUNDREDTHS;
  }
  return values;
}

/**
 * @typedef {object} FairnessRow
 * @property {string} label  what the row shows
 * @property {string} source  Source.SOUND, Source.CLOCK, or '' where a file does not say
 * @property {number[]} values  one chi-squared value per run or file
 * @property {string} [group]  the rows shown together: 'now', 'day' or 'class'
 */

/** @param {number} n */
function two(n) {
  return String(n).padStart(2, '0');
}

/**
 * The rows of the view: the sound source and the program's dice at `now` (a Date: the
 * lesson's hour), then the program's dice at each hour of a school day.
 * @param {{die: () => number}} soundDice
 * @param {Date} now
 * @returns {FairnessRow[]}
 */
export function fairnessRows(soundDice, now, runs = RUNS, throws = THROWS) {
  return fairnessRowMakers(soundDice, now, runs, throws).map((make) => make());
}

/**
 * The rows of fairnessRows, each as a function that throws its runs: a page throws them one
 * row at a time, so that no row holds it up for long.
 * @param {{die: () => number}} soundDice
 * @param {Date} now
 * @returns {(() => FairnessRow)[]}
 */
export function fairnessRowMakers(soundDice, now, runs = RUNS, throws = THROWS) {
  const at = hundredthsAt(now.getHours(), now.getMinutes(), now.getSeconds());
  const makers = [
    () => ({
      label: 'Zufallsgenerator',
      source: Source.SOUND,
      values: soundRuns(soundDice, runs, throws),
      group: 'now',
    }),
    () => ({
      label: 'Uhr des Programms, ' + two(now.getHours()) + ':' + two(now.getMinutes()) + ' Uhr',
      source: Source.CLOCK,
      values: clockRuns(at, runs, throws),
      group: 'now',
    }),
  ];
  for (const hour of SCHOOL_HOURS) {
    makers.push(() => ({
      label: 'Uhr, ' + two(hour) + ':00 Uhr',
      source: Source.CLOCK,
      values: clockRuns(hundredthsAt(hour), runs, throws),
      group: 'day',
    }));
  }
  return makers;
}

/**
 * The pooled files as one row of dots, one per file with enough throws for chi-squared, each
 * with its source; and how many files had too few.
 * @param {{name: string, tally: S.Tally, source?: string}[]} files
 */
export function classRow(files) {
  const values = [];
  const sources = [];
  let tooFew = 0;
  for (const file of files) {
    if (file.tally.n < S.FIVE_EACH) {
      ++tooFew;
      continue;
    }
    values.push(S.chiSquared(file.tally));
    sources.push(file.source || '');
  }
  return {
    label: 'Dateien der Klasse',
    source: '',
    values: values,
    sources: sources,
    group: 'class',
    tooFew: tooFew,
  };
}
