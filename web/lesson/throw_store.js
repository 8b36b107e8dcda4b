// SPDX-License-Identifier: GPL-2.0-or-later
// The throws of a run of the program, kept compactly for hundreds of thousands of throws:
// columns of typed arrays, grown by doubling.

export class ThrowStore {
  constructor() {
    this.length = 0;
    this.capacity = 1024;
    this.session = new Int32Array(this.capacity);
    this.number = new Int32Array(this.capacity);
    this.dice = new Uint8Array(2 * this.capacity);
    this.source = new Uint8Array(this.capacity);
  }

  clear() {
    this.length = 0;
    this.capacity = 1024;
    this.session = new Int32Array(this.capacity);
    this.number = new Int32Array(this.capacity);
    this.dice = new Uint8Array(2 * this.capacity);
    this.source = new Uint8Array(this.capacity);
  }

  /**
   * Appends a throw: its session, its number in the session, its two dice and their source
   * (a DiceSource code of contract.js: 0 the program's clock, 1 the sound generator).
   * @param {number} session
   * @param {number} number
   * @param {number} die1
   * @param {number} die2
   * @param {number} [source]
   */
  add(session, number, die1, die2, source = 0) {
    if (this.length === this.capacity) {
      this.capacity *= 2;
      this.session = grow(this.session, this.capacity);
      this.number = grow(this.number, this.capacity);
      this.dice = grow(this.dice, 2 * this.capacity);
      this.source = grow(this.source, this.capacity);
    }
    const i = this.length++;
    this.session[i] = session;
    this.number[i] = number;
    this.dice[2 * i] = die1;
    this.dice[2 * i + 1] = die2;
    this.source[i] = source;
  }

  /** @param {number} i */
  die1(i) {
    return this.dice[2 * i];
  }

  /** @param {number} i */
  die2(i) {
    return this.dice[2 * i + 1];
  }

  /** @param {number} i */
  sum(i) {
    return this.dice[2 * i] + this.dice[2 * i + 1];
  }
}

/**
 * @template {Int32Array | Uint8Array} T
 * @param {T} old
 * @param {number} size
 * @returns {T}
 */
function grow(old, size) {
  const bigger = /** @type {T} */ (new /** @type {any} */ (old.constructor)(size));
  bigger.set(old);
  return bigger;
}
