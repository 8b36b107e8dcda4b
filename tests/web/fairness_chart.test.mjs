// SPDX-License-Identifier: GPL-2.0-or-later
// The layout of the fairness chart under node: every dot in its row and its column, none on
// another, a column too full for its row counted in a number, and the chart as tall as its rows.
//   node --test fairness_chart.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import {Source} from '../../web/lesson/dice_source.js';
import {layoutFairness} from '../../web/view/fairness_chart.js';

const row = (values, extra = {}) => ({
  label: 'L',
  source: Source.SOUND,
  values,
  group: 'now',
  ...extra,
});

test('dots stack in their columns within their rows, and never overlap', () => {
  const values = [0.2, 0.7, 9.1, 9.9, 9.5, 17, 45, 300];
  const layout = layoutFairness([
    row(values),
    row(
      values.map((v) => v + 0.01),
      {group: 'day'},
    ),
  ]);
  const items = layout.placed.filter((p) => p.row);
  assert.equal(items.length, 2);
  assert.equal(layout.placed.filter((p) => p.heading).length, 1, 'the day has its heading');
  const all = [];
  for (const item of items) {
    assert.equal(item.dots.length, values.length);
    for (const dot of item.dots) {
      assert.ok(dot.cy < item.base && dot.cy > item.top, 'in its row');
      assert.ok(dot.cx > 0 && dot.cx < 240);
      all.push(dot);
    }
  }
  for (let i = 0; i < all.length; ++i) {
    for (let j = i + 1; j < all.length; ++j) {
      const d = Math.hypot(all[i].cx - all[j].cx, all[i].cy - all[j].cy);
      assert.ok(d >= all[i].r + all[j].r, `dots ${i} and ${j} overlap`);
    }
  }
  // 45 and 300 share the column past the axis' end; 0.2 and 0.7 the first.
  const first = items[0].dots;
  assert.equal(first[0].cx, first[1].cx);
  assert.ok(first[1].cy < first[0].cy);
  assert.equal(first[6].cx, first[7].cx);
  assert.deepEqual(items[0].tails, {below: 2, above: 2});
  assert.ok(layout.height > items[1].base);
});

test('a column with more dots than the row holds says how many', () => {
  const layout = layoutFairness([row(new Array(20).fill(2.5))]);
  const item = layout.placed[0];
  assert.ok(item.dots.length < 20);
  assert.deepEqual(
    item.overfull.map((o) => o.count),
    [20],
  );
});

test('the class row draws each file by its source', () => {
  const layout = layoutFairness([
    row([5, 6, 7], {group: 'class', sources: [Source.SOUND, Source.CLOCK, ''], tooFew: 2}),
  ]);
  assert.match(layout.placed[0].heading, /2 mit unter 180 Würfen/);
  assert.deepEqual(
    layout.placed[1].dots.map((d) => d.className),
    ['dot sound', 'dot clock', 'dot unknown'],
  );
});
