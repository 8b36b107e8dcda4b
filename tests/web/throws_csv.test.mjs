// SPDX-License-Identifier: GPL-2.0-or-later
// The page's CSV writer under node gives the fixture byte for byte that the program's --throws
// writer gives too (tests/test_throws_csv.cpp), and the pool reads it back.
//   node --test throws_csv.test.mjs
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import test from 'node:test';
import vm from 'node:vm';

const require = createRequire(import.meta.url);
// The page's list does not yet record each throw's source: its CSV is the program's without
// the Zufall column (throws_two_sessions.csv has it), which the pool reads alike.
const fixture =
    fs.readFileSync(new URL('../fixtures/throws_two_sessions_without_source.csv', import.meta.url));

test('the page writes the fixture, and the pool reads it', () => {
  const root = {};
  vm.runInNewContext(fs.readFileSync(new URL('../../web/throw_list.js', import.meta.url), 'utf8'),
                     {self: root, Int32Array, Uint8Array});
  const store = new root.AugensummeThrows.ThrowStore();
  for (const [session, number, die1, die2] of [[1, 1, 3, 4], [1, 2, 6, 6], [2, 1, 1, 1],
                                               [2, 40000, 2, 5]]) {
    store.add(session, number, die1, die2);
  }
  assert.ok(Buffer.from(store.csv(), 'utf8').equals(fixture));
  const {parseThrowList} = require('../../web/pool.js');
  const list = parseThrowList('f.csv', new TextDecoder().decode(fixture));
  assert.deepEqual(list.throws.map((t) => t.sum), [7, 12, 2, 7]);
});
