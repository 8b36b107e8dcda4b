// SPDX-License-Identifier: GPL-2.0-or-later
// The page's one number format: a decimal comma, "%" after a narrow no-break space, a p-value
// below 0.001 in words.
//   node --test format.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';
import {decimal, percent, pValue} from '../../web/lesson/format.js';

test('decimals, per cent and p-values in German', () => {
  assert.equal(decimal(18.307038, 2), '18,31');
  assert.equal(decimal(2, 1), '2,0');
  assert.equal(percent(100 / 6, 1), '16,7\u202f%');
  assert.equal(percent(0, 0), '0\u202f%');
  for (const [p, text] of [
    [0, 'unter 0,001'],
    [0.000999, 'unter 0,001'],
    [0.001, '0,001'],
    [0.0496, '0,050'],
    [1, '1,000'],
  ]) {
    assert.equal(pValue(p), text, String(p));
  }
});
