// SPDX-License-Identifier: GPL-2.0-or-later
// The statistics of throws of two dice: a tally of the sums 2-12, relative frequencies, the
// chi-squared test against fair dice with its p-value, and the band in which a relative
// frequency is expected to lie. No page, no drawing.

/** A tally: counts[k] throws of the sum k + 2, n throws in all. */
/** @typedef {{counts: number[], n: number}} Tally */

const LOWEST = 2;
const HIGHEST = 12;
/** @type {number[]} */
const SUMS = [];
for (let s = LOWEST; s <= HIGHEST; ++s) SUMS.push(s);
// Ways to throw each sum with two dice, of 36.
const WAYS = [1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1];
const DEGREES_OF_FREEDOM = SUMS.length - 1;
// The 95 % quantile of chi-squared at 10 degrees of freedom.
const CRITICAL_5 = 18.307038;
// Throws from which every sum expects at least five: where chi-squared starts to fit.
const FIVE_EACH = 180;

/**
 * @param {number} sum
 */
function isSum(sum) {
  return Number.isInteger(sum) && sum >= LOWEST && sum <= HIGHEST;
}

// The chance of a sum with fair dice, 0 for anything that is no sum.
/**
 * @param {number} sum
 */
function probability(sum) {
  return isSum(sum) ? WAYS[sum - LOWEST] / 36 : 0;
}

// A tally: counts[k] throws of the sum k + 2, n throws in all.
/**
 * @returns {Tally}
 */
function emptyTally() {
  return {counts: new Array(SUMS.length).fill(0), n: 0};
}

/**
 * @param {Tally} tally
 * @param {number} sum
 */
function addSum(tally, sum) {
  if (!isSum(sum)) throw new RangeError('no sum of two dice: ' + sum);
  tally.counts[sum - LOWEST] += 1;
  tally.n += 1;
  return tally;
}

/**
 * @param {number[]} sums
 */
function tallyOfSums(sums) {
  const tally = emptyTally();
  for (let i = 0; i < sums.length; ++i) addSum(tally, sums[i]);
  return tally;
}

// The tally of all the given tallies' throws together.
/**
 * @param {Tally[]} tallies
 */
function poolTallies(tallies) {
  const pooled = emptyTally();
  tallies.forEach(function (tally) {
    for (let k = 0; k < SUMS.length; ++k) pooled.counts[k] += tally.counts[k];
    pooled.n += tally.n;
  });
  return pooled;
}

/**
 * @param {Tally} tally
 * @param {number} sum
 */
function count(tally, sum) {
  return isSum(sum) ? tally.counts[sum - LOWEST] : 0;
}

// The share of each sum, or of one sum; NaN while there are no throws.
/**
 * @param {Tally} tally
 */
function relativeFrequencies(tally) {
  return tally.counts.map(function (c) {
    return tally.n ? c / tally.n : NaN;
  });
}
/**
 * @param {Tally} tally
 * @param {number} sum
 */
function relativeFrequency(tally, sum) {
  return tally.n ? count(tally, sum) / tally.n : NaN;
}

/**
 * @param {number} n
 */
function expectedCounts(n) {
  return WAYS.map(function (ways) {
    return (n * ways) / 36;
  });
}

// Pearson's chi-squared of the counts against fair dice; NaN while there are no throws.
/**
 * @param {Tally} tally
 */
function chiSquared(tally) {
  if (!tally.n) return NaN;
  const expected = expectedCounts(tally.n);
  let chi = 0;
  for (let k = 0; k < SUMS.length; ++k) {
    const d = tally.counts[k] - expected[k];
    chi += (d * d) / expected[k];
  }
  return chi;
}

// ln Γ(a) for a > 0 (Lanczos, g = 7, nine terms: about 15 digits).
const LANCZOS = [
  0.99999999999980993, 676.5203681218851, -1259.1392167224028, 771.32342877765313,
  -176.61502916214059, 12.507343278686905, -0.13857109526572012, 9.9843695780195716e-6,
  1.5056327351493116e-7,
];
/**
 * @param {number} a
 * @returns {number}
 */
function logGamma(a) {
  if (a < 0.5) return Math.log(Math.PI / Math.sin(Math.PI * a)) - logGamma(1 - a);
  a -= 1;
  let sum = LANCZOS[0];
  const t = a + 7.5;
  for (let i = 1; i < 9; ++i) sum += LANCZOS[i] / (a + i);
  return 0.5 * Math.log(2 * Math.PI) + (a + 0.5) * Math.log(t) - t + Math.log(sum);
}

// The regularised upper incomplete gamma function Q(a, x): by its series below a + 1,
// by its continued fraction above, each where it converges fast.
/**
 * @param {number} a
 * @param {number} x
 */
function upperGamma(a, x) {
  if (x <= 0) return 1;
  const front = Math.exp(-x + a * Math.log(x) - logGamma(a));
  let i;
  if (x < a + 1) {
    let term = 1 / a;
    let series = term;
    for (i = 1; i < 1000 && Math.abs(term) > Math.abs(series) * 1e-16; ++i) {
      term *= x / (a + i);
      series += term;
    }
    return Math.max(0, 1 - front * series);
  }
  const tiny = 1e-300;
  let b = x + 1 - a;
  let c = 1 / tiny;
  let d = 1 / b;
  let f = d;
  for (i = 1; i < 1000; ++i) {
    const an = -i * (i - a);
    b += 2;
    d = an * d + b;
    if (Math.abs(d) < tiny) d = tiny;
    c = b + an / c;
    if (Math.abs(c) < tiny) c = tiny;
    d = 1 / d;
    const step = d * c;
    f *= step;
    if (Math.abs(step - 1) < 1e-16) break;
  }
  return front * f;
}

// P(X ≥ chi) for X chi-squared with the given degrees of freedom (10 unless given).
/**
 * @param {number} chi
 * @param {number} [degrees]
 */
function chiSquaredPValue(chi, degrees) {
  const k = degrees === undefined ? DEGREES_OF_FREEDOM : degrees;
  if (!(k > 0)) throw new RangeError('degrees of freedom must be positive: ' + degrees);
  if (Number.isNaN(chi)) return NaN;
  return upperGamma(k / 2, chi / 2);
}

// Whether chi-squared lies beyond the 5 % critical value, and that said in words.
/**
 * @param {number} chi
 */
function isNoticeable(chi) {
  return chi > CRITICAL_5;
}
/**
 * @param {number} chi
 */
function reading(chi) {
  if (Number.isNaN(chi)) return '';
  return isNoticeable(chi) ? 'auffällig' : 'passt zu fairen Würfeln';
}

// p ± 2·√(p(1−p)/n), within 0 and 1: where the relative frequency of an event of chance p
// lies after n throws about 95 times in 100.
/**
 * @param {number} p
 * @param {number} n
 */
function band(p, n) {
  if (!(n > 0)) return {low: 0, high: 1};
  const spread = 2 * Math.sqrt((p * (1 - p)) / n);
  return {low: Math.max(0, p - spread), high: Math.min(1, p + spread)};
}

export {
  SUMS,
  WAYS,
  DEGREES_OF_FREEDOM,
  CRITICAL_5,
  FIVE_EACH,
  isSum,
  probability,
  emptyTally,
  addSum,
  tallyOfSums,
  poolTallies,
  count,
  relativeFrequencies,
  relativeFrequency,
  expectedCounts,
  chiSquared,
  chiSquaredPValue,
  isNoticeable,
  reading,
  band,
};
