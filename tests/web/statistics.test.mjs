// SPDX-License-Identifier: GPL-2.0-or-later
// The page's statistics under node: the tally, chi-squared and its p-value against
// known quantiles and the closed form for even degrees of freedom, and the band.
//   node --test statistics.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import {decimal} from '../../web/lesson/format.js';
import * as S from '../../web/lesson/statistics.js';

const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected}`);

test('a tally counts each sum and refuses what is no sum', () => {
  const tally = S.tallyOfSums([7, 7, 2, 12, 7]);
  assert.equal(tally.n, 5);
  assert.equal(S.count(tally, 7), 3);
  assert.equal(S.count(tally, 2), 1);
  assert.equal(S.count(tally, 13), 0);
  near(S.relativeFrequency(tally, 7), 0.6, 1e-15, 'share of 7');
  for (const bad of [1, 13, 7.5, '7', NaN]) {
    assert.throws(() => S.addSum(S.emptyTally(), bad), RangeError, String(bad));
  }
  assert.ok(Number.isNaN(S.relativeFrequency(S.emptyTally(), 7)));
  assert.ok(Number.isNaN(S.chiSquared(S.emptyTally())));
  const pooled = S.poolTallies([tally, S.tallyOfSums([3, 7])]);
  assert.equal(pooled.n, 7);
  assert.equal(S.count(pooled, 7), 4);
  assert.equal(tally.n, 5, 'pooling leaves its parts alone');
});

test('chi-squared is zero for exactly the expected counts and grows with the deviation', () => {
  const fair = {counts: S.WAYS.map((w) => w * 10), n: 360};
  assert.equal(S.chiSquared(fair), 0);
  assert.equal(S.reading(S.chiSquared(fair)), 'passt zu fairen Würfeln');
  // 360 throws all 7: (360 - 60)²/60 + the other sums' expected counts.
  const sevens = S.tallyOfSums(new Array(360).fill(7));
  near(S.chiSquared(sevens), (300 * 300) / 60 + (360 - 60), 1e-9, 'all sevens');
  assert.equal(S.reading(S.chiSquared(sevens)), 'auffällig');
  assert.ok(S.isNoticeable(18.31) && !S.isNoticeable(18.3));
});

test('the p-value meets the known quantiles and the closed form of even degrees', () => {
  for (const [chi, degrees, p] of [
    [18.307038, 10, 0.05],
    [23.209251, 10, 0.01],
    [9.341818, 10, 0.5],
    [3.841459, 1, 0.05],
    [2.558212, 10, 0.99],
    [124.342113, 100, 0.05],
  ]) {
    near(S.chiSquaredPValue(chi, degrees), p, 1e-6, `chi ${chi} at ${degrees}`);
  }
  // Q(5, x/2) = e^(-x/2) Σ_{i<5} (x/2)^i / i!
  for (const chi of [0.01, 1, 3.4, 10, 18.31, 40, 296]) {
    const h = chi / 2;
    let term = 1;
    let sum = 0;
    for (let i = 0; i < 5; ++i) {
      sum += term;
      term *= h / (i + 1);
    }
    const exact = Math.exp(-h) * sum;
    near(S.chiSquaredPValue(chi), exact, 1e-12 + exact * 1e-9, `chi ${chi}`);
  }
  assert.equal(S.chiSquaredPValue(0), 1);
  assert.ok(Number.isNaN(S.chiSquaredPValue(NaN)));
  assert.throws(() => S.chiSquaredPValue(3, 0), RangeError);
});

test('the band is p ± 2·√(p(1−p)/n), held within 0 and 1', () => {
  const p = S.probability(7);
  near(p, 1 / 6, 1e-15, 'p of 7');
  const b = S.band(p, 100);
  near(b.low, p - 2 * Math.sqrt((p * (1 - p)) / 100), 1e-15, 'low');
  near(b.high, p + 2 * Math.sqrt((p * (1 - p)) / 100), 1e-15, 'high');
  assert.deepEqual(S.band(1 / 36, 1), {low: 0, high: 1 / 36 + 2 * Math.sqrt(35 / 36 / 36)});
  assert.deepEqual(S.band(p, 0), {low: 0, high: 1});
  assert.equal(S.probability(13), 0);
  assert.equal(decimal(18.307038, 2), '18,31');
});
