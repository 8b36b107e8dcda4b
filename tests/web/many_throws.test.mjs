// SPDX-License-Identifier: GPL-2.0-or-later
// The feeder of many throws against a program of its own: a keyboard buffer of 16 that drops
// what comes when it is full, and a throw for every key taken, a few at a time, later.
//   node --test many_throws.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';

import {ManyThrows} from '../../web/lesson/many_throws.js';

// `lose`: indices of blanks the buffer loses (as if typed beside the run).
function program({lose = [], perTurn = 5} = {}) {
  const p = {buffer: 0, most: 0, typed: 0, thrown: 0, ended: null, times: []};
  p.feeder = new ManyThrows({
    typeBlank() {
      const index = p.typed++;
      if (p.buffer === 16 || lose.includes(index)) return;
      p.buffer += 1;
      p.most = Math.max(p.most, p.buffer);
    },
    onProgress() {},
    onEnd(done, total, stopped) {
      p.ended = {done, total, stopped, at: performance.now()};
    },
  });
  const turn = setInterval(() => {
    for (let i = 0; i < perTurn && p.buffer > 0; ++i) {
      p.buffer -= 1;
      p.thrown += 1;
      p.times.push(performance.now());
      p.feeder.throwShown();
    }
  }, 0);
  p.until = async (condition, ms = 10000) => {
    for (const end = performance.now() + ms; !condition();) {
      assert.ok(performance.now() < end, 'timed out');
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    clearInterval(turn);
  };
  return p;
}

test('a run types one blank per throw, never more than the buffer holds, at the pace', async () => {
  ManyThrows.PACE_MS = 1;
  const p = program({perTurn: 20});
  const began = performance.now();
  p.feeder.start(200);
  await p.until(() => p.ended);
  assert.deepEqual([p.typed, p.thrown, p.ended.done, p.ended.stopped], [200, 200, 200, false]);
  assert.ok(p.most <= 15, `${p.most} blanks in the buffer`);
  assert.ok(p.ended.at - began >= 199, `200 throws in ${p.ended.at - began} ms`);
});

test("unpaced it keeps the buffer full but for one place, for a key of the pupil's", async () => {
  ManyThrows.PACE_MS = 0;
  const p = program({perTurn: 3});
  p.feeder.start(100);
  await p.until(() => p.ended);
  assert.equal(p.thrown, 100);
  assert.equal(p.most, 15);
  ManyThrows.PACE_MS = 1;
});

test('stop ends the run at once; the blanks typed still throw', async () => {
  const p = program({perTurn: 1});
  p.feeder.start(10000);
  await new Promise((resolve) => setTimeout(resolve, 30));
  p.feeder.stop();
  const typed = p.typed;
  await p.until(() => p.buffer === 0);
  assert.ok(p.ended.stopped && typed < 10000);
  assert.equal(p.typed, typed, 'blanks typed after the stop');
  assert.equal(p.thrown, typed);
  assert.equal(p.feeder.running, false);
});

test('blanks the buffer lost are typed again once the throws stall', async () => {
  ManyThrows.PACE_MS = 0;
  const p = program({lose: [3, 20]});
  p.feeder.start(40);
  await p.until(() => p.ended, 5000);
  assert.deepEqual([p.thrown, p.ended.done, p.ended.stopped], [40, 40, false]);
  ManyThrows.PACE_MS = 1;
});
