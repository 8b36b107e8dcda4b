// SPDX-License-Identifier: GPL-2.0-or-later
// The law of large numbers as a series: the relative frequency of one sum after each n of a
// sequence of sums, at about 60 values of n in each power of ten and at the last.

/** @typedef {{n: number, share: number, end?: boolean}} Point */

// extend() takes the sums added since (sumAt(i) the i-th of `length`), so a growing sequence
// is read once.
export class Convergence {
  /** @param {number} sum */
  constructor(sum) {
    this.sum = sum;
    this.length = 0;
    this.hits = 0;
    this.next = 1;
    /** @type {Point[]} */
    this.points = [];
  }

  /**
   * The points after the sequence has grown to `length`.
   * @param {number} length
   * @param {(i: number) => number} sumAt
   * @returns {Point[]}
   */
  extend(length, sumAt) {
    const points = this.points;
    // The last point stood for the end of the sequence, not for a sampled n.
    if (points.length && points[points.length - 1].end) points.pop();
    for (let i = this.length; i < length; ++i) {
      if (sumAt(i) === this.sum) this.hits += 1;
      const n = i + 1;
      if (n === this.next) {
        points.push({n: n, share: this.hits / n});
        while (this.next <= n) this.next = Math.max(this.next + 1, Math.round(this.next * 1.04));
      }
    }
    this.length = Math.max(this.length, length);
    const last = points[points.length - 1];
    if (this.length > 0 && (!last || last.n !== this.length)) {
      points.push({n: this.length, share: this.hits / this.length, end: true});
    }
    return points;
  }
}

/**
 * The points of a whole sequence at once.
 * @param {number} length
 * @param {(i: number) => number} sumAt
 * @param {number} sum
 * @returns {Point[]}
 */
export function convergence(length, sumAt, sum) {
  return new Convergence(sum)
    .extend(length, sumAt)
    .map((point) => ({n: point.n, share: point.share}));
}
