// SPDX-License-Identifier: GPL-2.0-or-later
// The page's CSV writer under node gives the fixture byte for byte that the program's --throws
// writer gives too (tests/test_throws_csv.cpp), and the pool reads it back.
//   node --test throws_csv.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import {parseThrowList, throwsCsv} from '../../web/lesson/csv.js';
import {Lesson} from '../../web/lesson/lesson.js';
import {ThrowStore} from '../../web/lesson/throw_store.js';

const fixture = fs.readFileSync(new URL('../fixtures/throws_two_sessions.csv', import.meta.url));

test('the page writes the fixture, and the pool reads it', () => {
  const store = new ThrowStore();
  for (const [session, number, die1, die2] of [
    [1, 1, 3, 4],
    [1, 2, 6, 6],
    [2, 1, 1, 1],
    [2, 40000, 2, 5],
  ]) {
    store.add(session, number, die1, die2);
  }
  assert.ok(Buffer.from(throwsCsv(store), 'utf8').equals(fixture));
  const list = parseThrowList('f.csv', new TextDecoder().decode(fixture));
  assert.deepEqual(
    list.throws.map((t) => t.sum),
    [7, 12, 2, 7],
  );
});

test('the shared run of tests/fixtures/throws_sessions.txt gives the same CSV', () => {
  const lesson = new Lesson();
  lesson.started();
  const events = fs.readFileSync(
    new URL('../fixtures/throws_sessions.txt', import.meta.url),
    'utf8',
  );
  for (const line of events.split('\n')) {
    const [what, ...numbers] = line.split(' ');
    if (what === 'title') lesson.newSession();
    if (what === 'throw') {
      const [number, die1, die2] = numbers.map(Number);
      lesson.addThrow(number, die1, die2, die1 + die2);
    }
  }
  assert.ok(Buffer.from(throwsCsv(lesson.store), 'utf8').equals(fixture));
});
