// SPDX-License-Identifier: GPL-2.0-or-later
// Checks the page's copy of the program's dice (web/lesson/clock_dice.js) against throws the
// program made: the replay tool's --throws lines of a run whose n-th clock reading was START
// plus n ticks of TICK_MS, every clock reading of it by a throw (mode 3's run).
//   node clock_dice_check.mjs THROWS_FILE HH:MM:SS.cc TICK_MS
import fs from 'node:fs';

import * as C from '../../web/lesson/clock_dice.js';

const [file, clock, tick] = process.argv.slice(2);
const rows = fs
  .readFileSync(file, 'utf8')
  .trim()
  .split('\n')
  .map((line) => line.split(' ').map(Number));
const [h, m, s] = clock.split(':');
const startMs = C.hundredthsAt(Number(h), Number(m), Number(s)) * 10;
const tickMs = Number(tick);
const dice = new C.ClockDice();
let reading = 0;
const hundredthsOf = (n) => Math.floor((startMs + n * tickMs) / 10) % C.DAY_HUNDREDTHS;
for (const [number, die1, die2] of rows) {
  // The program's rule: a throw reads the clock again while it shows the last throw's value.
  while (
    dice.lastSeed !== null &&
    C.secondsSinceMidnight(hundredthsOf(reading)) === dice.lastSeed
  ) {
    ++reading;
  }
  const [a, b] = dice.throwAt(hundredthsOf(reading));
  ++reading;
  if (a !== die1 || b !== die2) {
    console.error(
      `throw ${number} at ${clock}: the program threw ${die1} ${die2}, the page's copy ${a} ${b}`,
    );
    process.exit(1);
  }
}
if (rows.length === 0) {
  console.error('no throws in ' + file);
  process.exit(1);
}
console.log(`${rows.length} throws at ${clock} as the program threw them`);
