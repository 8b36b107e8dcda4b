// SPDX-License-Identifier: GPL-2.0-or-later
// "Ist dieser Würfel fair?" and the panel's reading under node: chi-squared in words at both
// tails and no verdict below 180 throws; the density the dots are drawn over; the runs of the
// program's dice at the page's pace, as the hours of a school day give them; the class's files.
//   node --test fairness.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import * as R from '../../web/lesson/chi_square_reading.js';
import {SoundDice, Source} from '../../web/lesson/dice_source.js';
import * as F from '../../web/lesson/fairness.js';
import * as S from '../../web/lesson/statistics.js';

// A tally of n throws whose chi-squared is close to `chi`: the counts of fair dice, with the
// difference put on the sums 2 and 12 (each expects n/36).
function tallyNear(n, spread) {
  const tally = S.emptyTally();
  S.expectedCounts(n).forEach((e, k) => (tally.counts[k] = Math.round(e)));
  tally.counts[0] += spread;
  tally.counts[10] -= spread;
  tally.n = tally.counts.reduce((a, b) => a + b, 0);
  return tally;
}

test('chi-squared is read at both tails, and not at all below 180 throws', () => {
  assert.equal(R.readChiSquared(S.emptyTally()).verdict, 'none');
  const one = R.readChiSquared(S.tallyOfSums([7]));
  assert.equal(one.verdict, 'few');
  assert.match(one.text, /^Zu wenige Würfe für ein Urteil/);
  assert.equal(R.pValueText(one), '', 'no p-value without a verdict');
  const just = tallyNear(180, 0);
  assert.equal(just.n, 180);
  assert.equal(R.readChiSquared(just).verdict, 'even');
  just.counts[5] -= 1;
  just.n -= 1;
  assert.equal(R.readChiSquared(just).verdict, 'few', '179 throws');
  const cases = [
    [3600, 0, 'even', 'verdächtig gleichmäßig'],
    [3600, 16, 'fits', 'passt zu fairen Würfeln'],
    [3600, 40, 'uneven', 'auffällig ungleichmäßig'],
  ];
  for (const [n, spread, verdict, words] of cases) {
    const read = R.readChiSquared(tallyNear(n, spread));
    assert.equal(read.verdict, verdict, `n ${n}, spread ${spread}: chi ${read.chi}`);
    assert.ok(read.text.endsWith(words + '.'), read.text);
    assert.match(
      R.pValueText(read),
      /^, p = ([01],\d{3}|unter 0,001)(; P\(χ² ≤ \d+,\d\d\) = (0,\d{3}|unter 0,001))?$/,
    );
    assert.equal(R.pValueText(read).includes('P(χ² ≤'), verdict === 'even');
  }
  // The lines themselves.
  assert.equal(R.verdict(R.LOWER_5 - 1e-9, 500), 'even');
  assert.equal(R.verdict(R.LOWER_5, 500), 'fits');
  assert.equal(R.verdict(R.UPPER_5, 500), 'fits');
  assert.equal(R.verdict(R.UPPER_5 + 1e-9, 500), 'uneven');
});

test('the density of chi-squared with 10 degrees of freedom and its 5 % lines', () => {
  // The trapezium rule over fine steps: all of it, and 5 % beyond each line.
  const area = (from, to) => {
    let sum = 0;
    const steps = 20000;
    const h = (to - from) / steps;
    for (let i = 0; i < steps; ++i) {
      sum +=
        (h * (F.chiSquaredDensity(from + i * h) + F.chiSquaredDensity(from + (i + 1) * h))) / 2;
    }
    return sum;
  };
  assert.ok(Math.abs(area(0, 200) - 1) < 1e-6);
  assert.ok(Math.abs(area(0, R.LOWER_5) - 0.05) < 1e-5);
  assert.ok(Math.abs(area(R.UPPER_5, 200) - 0.05) < 1e-5);
  assert.equal(F.chiSquaredDensity(-1), 0);
  // Its mode is at k - 2 = 8.
  assert.ok(F.chiSquaredDensity(8) > F.chiSquaredDensity(7.9));
  assert.ok(F.chiSquaredDensity(8) > F.chiSquaredDensity(8.1));
  assert.deepEqual(F.tails([1, 3.9, 4, 10, 18.3, 18.4, 40]), {below: 2, above: 2});
});

test('the program dice at the page pace: the same runs for the same hour, and not sound at 08:30', () => {
  const at = (h, m) => (h * 60 + m) * 60 * 100;
  assert.deepEqual(F.clockRuns(at(9, 58), 3, 1000), F.clockRuns(at(9, 58), 3, 1000));
  // Over many runs of 1,000 throws at the morning's first hours the program's dice are far
  // more often above 18.31 than the 5 % of fair dice (the generator's own bits decide that:
  // these runs are exactly the program's).
  const morning = F.clockRuns(at(8, 30), 40, 1000);
  const {above} = F.tails(morning);
  assert.ok(above >= 10, above + ' of 40 runs above 18.31 at 08:30');
});

test('the rows of the view: sound dice, the lesson hour, every hour of a school day', () => {
  const rows = F.fairnessRows(new SoundDice(), new Date(2027, 0, 4, 10, 5, 0));
  assert.deepEqual(
    rows.map((r) => r.label),
    [
      'Zufallsgenerator',
      'Uhr des Programms, 10:05 Uhr',
      'Uhr, 08:00 Uhr',
      'Uhr, 09:00 Uhr',
      'Uhr, 10:00 Uhr',
      'Uhr, 11:00 Uhr',
      'Uhr, 12:00 Uhr',
      'Uhr, 13:00 Uhr',
      'Uhr, 14:00 Uhr',
      'Uhr, 15:00 Uhr',
    ],
  );
  assert.equal(rows[0].source, Source.SOUND);
  for (const row of rows) {
    assert.equal(row.values.length, F.RUNS);
    for (const v of row.values) assert.ok(v >= 0 && Number.isFinite(v));
  }
  const files = [
    {name: 'a.csv', tally: S.tallyOfSums(new Array(179).fill(7)), source: Source.SOUND},
    {name: 'b.csv', tally: tallyNear(360, 0), source: Source.CLOCK},
    {name: 'c.txt', tally: tallyNear(720, 10)},
  ];
  const row = F.classRow(files);
  assert.equal(row.values.length, 2);
  assert.deepEqual(row.sources, [Source.CLOCK, '']);
  assert.equal(row.tooFew, 1);
});
