// SPDX-License-Identifier: GPL-2.0-or-later
// The lesson's rules without a page: sessions and their numbering, the tally, the chosen sum
// and the convergence series as the session grows.
//   node --test lesson.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';
import {Convergence, convergence} from '../../web/lesson/convergence.js';
import {throwsCsv} from '../../web/lesson/csv.js';
import {Lesson} from '../../web/lesson/lesson.js';

test('the convergence series: every share after each throw, read once as it grows', () => {
  const sums = [4, 7, 4];
  const at = (i) => sums[i];
  assert.deepEqual(
    convergence(3, at, 4).map((p) => p.share),
    [1, 0.5, 2 / 3],
  );
  assert.deepEqual(
    convergence(3, at, 7).map((p) => p.share),
    [0, 0.5, 1 / 3],
  );
  assert.deepEqual(convergence(0, at, 7), []);
  const grown = new Convergence(4);
  let reads = 0;
  const counted = (i) => {
    reads += 1;
    return sums[i];
  };
  grown.extend(2, counted);
  assert.deepEqual(
    grown.extend(3, counted).map((p) => p.share),
    [1, 0.5, 2 / 3],
  );
  assert.equal(reads, 3, 'each sum is read once');
});

test('the convergence series samples about 60 points per power of ten and ends at the last', () => {
  const series = new Convergence(7);
  const points = series.extend(10000, (i) => (i % 6 === 0 ? 7 : 2));
  assert.ok(points.length > 150 && points.length < 260, `${points.length} points`);
  for (let k = 1; k < points.length; ++k) assert.ok(points[k].n > points[k - 1].n);
  assert.equal(points.at(-1).n, 10000);
  assert.equal(points.at(-1).share, 1667 / 10000);
  // Grown past a point that stood for the end, the end point moves on.
  const more = series.extend(10001, () => 2);
  assert.equal(more.at(-1).n, 10001);
  assert.equal(more.filter((p) => p.end).length, 1);
});

test('sessions: numbered from 1 by their first throw, the tally of the latest alone', () => {
  const lesson = new Lesson();
  const changes = [];
  lesson.subscribe((change) => changes.push(change.type));
  lesson.started();
  lesson.newSession();
  lesson.addThrow(1, 3, 4, 7);
  lesson.addThrow(2, 6, 6, 12);
  lesson.newSession();
  lesson.newSession(); // a title left without a throw makes no session
  lesson.addThrow(1, 1, 1, 2, 1);
  assert.equal(lesson.session, 2);
  assert.equal(lesson.tally.n, 1);
  assert.equal(lesson.sessionStart, 2);
  assert.equal(
    throwsCsv(lesson.store),
    '\uFEFFSitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall\r\n1;1;3;4;7;Uhr\r\n1;2;6;6;12;Uhr\r\n' +
      '2;1;1;1;2;Zufallsgenerator\r\n',
  );
  assert.deepEqual(changes, [
    'started',
    'session',
    'throw',
    'throw',
    'session',
    'session',
    'throw',
  ]);
  // A new run of the program starts again at session 1.
  lesson.started();
  lesson.newSession();
  lesson.addThrow(1, 2, 2, 4);
  assert.equal(throwsCsv(lesson.store).split('\r\n')[1], '1;1;2;2;4;Uhr');
});

test('the chosen sum: a change only for another sum, and its series follows the session', () => {
  const lesson = new Lesson();
  const changes = [];
  lesson.subscribe((change) => changes.push(change.type));
  lesson.newSession();
  for (const [a, b] of [
    [3, 4],
    [1, 3],
    [2, 2],
  ])
    lesson.addThrow(1, a, b, a + b);
  assert.deepEqual(
    lesson.convergence().map((p) => p.share),
    [1, 0.5, 1 / 3],
  );
  lesson.chooseSum(7);
  lesson.chooseSum(13);
  assert.deepEqual(
    changes.filter((c) => c === 'sum'),
    [],
  );
  lesson.chooseSum(4);
  assert.deepEqual(
    changes.filter((c) => c === 'sum'),
    ['sum'],
  );
  assert.deepEqual(
    lesson.convergence().map((p) => p.share),
    [0, 0.5, 2 / 3],
  );
  lesson.newSession();
  lesson.addThrow(1, 2, 2, 4);
  assert.deepEqual(
    lesson.convergence().map((p) => p.share),
    [1],
  );
});
