// SPDX-License-Identifier: GPL-2.0-or-later
// The two sources of dice under node: the program's generator with its reseed and its rule of
// one throw per clock reading, against the values its own definition gives; the browser's
// generator, unbiased by rejection and judged by the distribution of chi-squared over many
// runs, both tails; and the choice of source as the browser keeps it.
//   node --test dice.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import * as C from '../../web/lesson/clock_dice.js';
import {DiceChoice, SoundDice, Source} from '../../web/lesson/dice_source.js';
import {soundRuns, tails} from '../../web/lesson/fairness.js';
import * as S from '../../web/lesson/statistics.js';

const hex = (n) => n.toString(16).toUpperCase().padStart(6, '0');

test('the program generator steps, reseeds and throws as the program does', () => {
  const dice = new C.ClockDice();
  assert.equal(hex(dice.state), '050000');
  assert.ok(Math.abs(dice.nextRandom() - 0.7055475) < 1e-7);
  assert.equal(hex(dice.state), 'B49EC3');
  dice.nextRandom();
  assert.equal(hex(dice.state), '888E7A');

  // A reseed replaces bits 8-23 and keeps the low byte.
  dice.state = 0x1234ab;
  dice.reseed(0);
  assert.equal(hex(dice.state), '0000AB');
  dice.reseed(1);
  assert.equal(hex(dice.state), '3FF0AB');

  const at = C.hundredthsAt(12, 34, 56, 78);
  assert.equal(C.secondsSinceMidnight(at), 45296.78125);
  assert.equal(C.secondsSinceMidnight(C.hundredthsAt(23, 59, 59, 99)), 86399.9921875);
  assert.equal(C.secondsSinceMidnight(0), 0);
  dice.state = 0;
  dice.reseed(45296.78125);
  assert.equal(hex(dice.state), '5EFF00');
  dice.state = 0;
  assert.deepEqual(dice.throwAt(at), [3, 2]);
  assert.equal(hex(dice.state), '4A857A');
  // nextRandom never reaches 1.
  dice.state = 0xffffff;
  const before = dice.state;
  for (let k = 0; k < 1000; ++k) assert.ok(dice.nextRandom() < 1);
  assert.notEqual(dice.state, before);
});

test('one throw per clock reading: a throw asked for within the last reading waits for the next', () => {
  const dice = new C.ClockDice();
  const start = C.hundredthsAt(9, 58);
  assert.equal(dice.nextThrow(start).at, start, 'the first throw reads once');
  assert.equal(dice.nextThrow(start).at, start + 1);
  assert.equal(dice.nextThrow(start + 1).at, start + 2);
  assert.equal(dice.nextThrow(start + 10).at, start + 10);
  const run = C.throwsAtPagePace(new C.ClockDice(), start, 500);
  assert.equal(run.end, start + 499);
  // Thrown within one reading the state's low byte cycles through 128 throws and the sums
  // repeat; one per reading they do not.
  const sameReading = new C.ClockDice();
  const copied = [];
  for (let i = 0; i < 300; ++i) copied.push(sameReading.throwAt(start).join());
  for (let i = 128; i < 300; ++i) assert.equal(copied[i], copied[i - 128]);
  let repeats = 0;
  const sums = C.throwsAtPagePace(new C.ClockDice(), start, 2000).sums;
  for (let i = 128; i < sums.length; ++i) if (sums[i] === sums[i - 128]) ++repeats;
  // Two sums of fair dice are equal with a chance of 146/1296, about 210 of these 1,872 pairs.
  assert.ok(repeats < 300, repeats + ' rows equal the row 128 before');
});

test('the sound dice take a word below the largest multiple of six and drop the others', () => {
  const words = [0, 5, 6, 4294967291, 4294967292, 4294967295, 7];
  const dice = new SoundDice((array) => {
    array.fill(7);
    array.set(words);
  });
  assert.deepEqual(
    [1, 2, 3, 4, 5, 6].map(() => dice.die()),
    [1, 6, 1, 6, 2, 2],
  );
});

// P(X <= x) for X chi-squared with 10 degrees of freedom.
const cdf = (x) => 1 - S.chiSquaredPValue(x);

// The Kolmogorov-Smirnov test of `values` against chi-squared with 10 degrees of freedom:
// its p-value (the asymptotic distribution, with Stephens' correction for small samples).
function ksPValue(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const n = sorted.length;
  let d = 0;
  sorted.forEach((x, i) => {
    const f = cdf(x);
    d = Math.max(d, (i + 1) / n - f, f - i / n);
  });
  const lambda = (Math.sqrt(n) + 0.12 + 0.11 / Math.sqrt(n)) * d;
  let p = 0;
  for (let k = 1; k < 100; ++k) p += 2 * (-1) ** (k - 1) * Math.exp(-2 * k * k * lambda * lambda);
  return Math.min(1, Math.max(0, p));
}

test('the sound dice: chi-squared of 1,000 throws over 400 runs follows its distribution, both tails', () => {
  const dice = new SoundDice();
  const values = soundRuns(dice, 400, 1000);
  const mean = values.reduce((a, b) => a + b, 0) / values.length;
  // The mean of 400 values of variance 20: within 10 ± 5 standard errors.
  assert.ok(Math.abs(mean - 10) < 5 * Math.sqrt(20 / 400), 'mean ' + mean);
  const {below, above} = tails(values);
  // 20 of 400 expected in each tail; outside 5 to 40 has a chance below one in a million.
  assert.ok(below >= 5 && below <= 40, below + ' runs below 3.94');
  assert.ok(above >= 5 && above <= 40, above + ' runs above 18.31');
  const p = ksPValue(values);
  assert.ok(p > 0.0001, 'Kolmogorov-Smirnov p = ' + p);
  // Each face as often as the others over the 800,000 dice.
  const faces = [0, 0, 0, 0, 0, 0];
  for (let i = 0; i < 600000; ++i) faces[dice.die() - 1] += 1;
  for (const count of faces) assert.ok(Math.abs(count - 100000) < 6 * Math.sqrt((100000 * 5) / 6));
});

test('the test above sees dice that are too even and too uneven', () => {
  // Dice that run through the 36 pairs in turn are as even as can be; dice that favour a face
  // are uneven: the same checks refuse both.
  let c = 0;
  const cycling = {
    die: () => {
      const pair = c >> 1;
      const face = c & 1 ? pair % 6 : Math.floor(pair / 6) % 6;
      c += 1;
      return face + 1;
    },
  };
  const even = soundRuns(cycling, 100, 1000);
  assert.ok(tails(even).below > 40, 'even dice: ' + JSON.stringify(tails(even)));
  assert.ok(ksPValue(even) < 1e-6);
  let j = 0;
  const loaded = soundRuns(
    {die: () => (j++ % 7 === 0 ? 6 : 1 + Math.floor(Math.random() * 6))},
    100,
    1000,
  );
  assert.ok(tails(loaded).above > 40, 'loaded dice: ' + JSON.stringify(tails(loaded)));
  assert.ok(ksPValue(loaded) < 1e-6);
});

test('the choice of source: the sound one for many throws, kept by the browser', () => {
  const kept = new Map();
  const storage = {getItem: (k) => kept.get(k) ?? null, setItem: (k, v) => kept.set(k, v)};
  const first = new DiceChoice(/** @type {any} */ (storage));
  assert.equal(first.sourceFor(true), Source.SOUND);
  assert.equal(first.sourceFor(false), Source.CLOCK, 'typed keys keep the program dice');
  first.set(Source.CLOCK, false);
  assert.equal(new DiceChoice(/** @type {any} */ (storage)).sourceFor(true), Source.CLOCK);
  first.set(Source.SOUND, true);
  const again = new DiceChoice(/** @type {any} */ (storage));
  assert.equal(again.sourceFor(false), Source.SOUND, 'für alle Würfe');
  kept.set('augensumme.dice', '{not json');
  assert.equal(new DiceChoice(/** @type {any} */ (storage)).many, Source.SOUND);
  const refusing = {
    getItem: () => {
      throw new Error('denied');
    },
    setItem: () => {
      throw new Error('denied');
    },
  };
  const choice = new DiceChoice(/** @type {any} */ (refusing));
  choice.set(Source.CLOCK, true);
  assert.equal(choice.sourceFor(false), Source.CLOCK, 'the visit keeps the choice');
  assert.equal(new DiceChoice(null).many, Source.SOUND);
});
