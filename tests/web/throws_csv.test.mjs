// SPDX-License-Identifier: GPL-2.0-or-later
// The page's CSV writer under node gives the fixture that the program's --throws writer gives
// too (tests/test_throws_csv.cpp), byte for byte with the source column Zufall on every line,
// and the pool reads it back.
//   node --test throws_csv.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import test from 'node:test';
import {parseThrowList, throwsCsv} from '../../web/lesson/csv.js';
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
  const withSource = fixture
    .toString('utf8')
    .replace(/\r\n/g, (end, at) => (at === 0 ? end : ';Uhr' + end));
  assert.equal(throwsCsv(store), withSource.replace(/^(\uFEFF[^\r]*);Uhr/, '$1;Zufall'));
  const list = parseThrowList('f.csv', new TextDecoder().decode(fixture));
  assert.deepEqual(
    list.throws.map((t) => t.sum),
    [7, 12, 2, 7],
  );
});
