// SPDX-License-Identifier: GPL-2.0-or-later
// The page's CSV writer under node gives the fixture byte for byte that the program's --throws
// writer gives too (tests/test_throws_csv.cpp), and the pool reads it back, as it reads the
// files written before the column Zufall.
//   node --test throws_csv.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import {SOURCE_WORDS, throwsCsv} from '../../web/lesson/csv.js';
import {columnWordOf, sourceOfCounts} from '../../web/lesson/dice_source.js';
import {Lesson} from '../../web/lesson/lesson.js';
import {readThrowList} from '../../web/lesson/throw_list_reader.js';
import {ThrowStore} from '../../web/lesson/throw_store.js';

const fixture = (name) => fs.readFileSync(new URL('../fixtures/' + name, import.meta.url));

test('the page writes the fixture, and the pool reads it', () => {
  const store = new ThrowStore();
  for (const [session, number, die1, die2, source] of [
    [1, 1, 3, 4, 0],
    [1, 2, 6, 6, 1],
    [2, 1, 1, 1, 0],
    [2, 40000, 2, 5, 1],
  ]) {
    store.add(session, number, die1, die2, source);
  }
  const written = fixture('throws_two_sessions.csv');
  assert.ok(Buffer.from(throwsCsv(store), 'utf8').equals(written));
  // The pooled table's column: "gemischt" for both sources, "–" for a file without the column.
  for (const [name, sources, column] of [
    ['throws_two_sessions.csv', {Uhr: 2, Zufallsgenerator: 2}, 'gemischt'],
    ['throws_two_sessions_without_source.csv', null, '–'],
  ]) {
    const list = readThrowList('f.csv', new Uint8Array(fixture(name)));
    assert.deepEqual(Array.from(list.sums), [7, 12, 2, 7], name);
    assert.deepEqual(list.sources, sources, name);
    assert.equal(columnWordOf(sourceOfCounts(list.sources)), column, name);
  }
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
      const [number, die1, die2] = numbers.slice(0, 3).map(Number);
      lesson.addThrow(number, die1, die2, die1 + die2, SOURCE_WORDS.indexOf(numbers[3]));
    }
  }
  assert.ok(
    Buffer.from(throwsCsv(lesson.store), 'utf8').equals(fixture('throws_two_sessions.csv')),
  );
});
