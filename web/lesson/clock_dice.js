// SPDX-License-Identifier: GPL-2.0-or-later
// The program's own dice, without the program: its 24-bit generator, its reseed from the time
// of day and its rule of at most one throw per clock reading, bit for bit as the program makes
// them, on a clock that is only counted. So the page can throw thousands of the program's dice
// in a moment, as they would come at the page's pace at any hour, without waiting for the
// clock and without drawing.

const MULTIPLIER = 0xfd43fd;
const ADDEND = 0xc39ec3;
const STATE_RANGE = 2 ** 24;
/** The program's generator state when it starts. */
export const START_STATE = 0x050000;
/** Hundredths of a second in a day. */
export const DAY_HUNDREDTHS = 24 * 60 * 60 * 100;

const bytes = new DataView(new ArrayBuffer(8));

/**
 * The program's seconds since midnight at a clock reading of `hundredths` since midnight:
 * the single-precision number nearest to them.
 * @param {number} hundredths  0 to DAY_HUNDREDTHS - 1
 */
export function secondsSinceMidnight(hundredths) {
  return Math.fround(hundredths / 100);
}

/**
 * The hundredths since midnight of a time of day.
 * @param {number} hours
 * @param {number} [minutes]
 * @param {number} [seconds]
 * @param {number} [hundredths]
 */
export function hundredthsAt(hours, minutes = 0, seconds = 0, hundredths = 0) {
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

/** The program's generator and the state it keeps from throw to throw. */
export class ClockDice {
  constructor(state = START_STATE) {
    this.state = state;
    // The seconds value of the last reseed; none before the first throw.
    /** @type {number | null} */
    this.lastSeed = null;
  }

  /**
   * Bits 8-23 of the state become the two upper 16-bit words of the value's IEEE 754 double,
   * exclusive-or'ed; bits 0-7 stay.
   * @param {number} value
   */
  reseed(value) {
    bytes.setFloat64(0, value, true);
    const w2 = bytes.getUint16(4, true);
    const w3 = bytes.getUint16(6, true);
    this.state = (this.state & 0xff) | ((w2 ^ w3) << 8);
  }

  /** The next value k / 2^24 of the generator. */
  nextRandom() {
    // The product stays below 2^48, exact in a double.
    this.state = (this.state * MULTIPLIER + ADDEND) % STATE_RANGE;
    return this.state / STATE_RANGE;
  }

  die() {
    return 1 + Math.floor(6 * this.nextRandom());
  }

  /**
   * One throw as the program makes it at the clock reading `hundredths`: reseeded from it,
   * die 1 from the first value, die 2 from the second.
   * @param {number} hundredths
   * @returns {[number, number]}
   */
  throwAt(hundredths) {
    const seconds = secondsSinceMidnight(hundredths % DAY_HUNDREDTHS);
    this.lastSeed = seconds;
    this.reseed(seconds);
    const die1 = this.die();
    return [die1, this.die()];
  }

  /**
   * The throw the program makes when asked for one at `hundredths`, with its rule of one
   * throw per clock reading: it reads the clock again, a hundredth later each time, while the
   * reading equals the one of its last throw.
   * @param {number} hundredths
   * @returns {{dice: [number, number], at: number}}  the dice and the reading they came from
   */
  nextThrow(hundredths) {
    let at = hundredths;
    while (this.lastSeed !== null && secondsSinceMidnight(at % DAY_HUNDREDTHS) === this.lastSeed) {
      at += 1;
    }
    return {dice: this.throwAt(at), at: at};
  }
}

/**
 * Sums of `count` throws of the program's dice asked for as fast as the page asks (faster than
 * the clock moves), from the reading `start` on: one throw per hundredth.
 * @param {ClockDice} dice
 * @param {number} start  hundredths since midnight
 * @param {number} count
 * @returns {{sums: Uint8Array, end: number}}  the sums, and the reading of the last throw
 */
export function throwsAtPagePace(dice, start, count) {
  const sums = new Uint8Array(count);
  let at = start;
  for (let i = 0; i < count; ++i) {
    const next = dice.nextThrow(at);
    sums[i] = next.dice[0] + next.dice[1];
    at = next.at;
  }
  return {sums: sums, end: at};
}
