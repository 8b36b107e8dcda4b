// SPDX-License-Identifier: GPL-2.0-or-later
// A class's throw lists pooled: files taken in order, each once, and the pool's tally and
// table.
import {decodeText, parseThrowList, refusal} from './csv.js';
import * as S from './statistics.js';

export class Pool {
  constructor() {
    /** @type {import('./csv.js').ThrowList[]} */
    this.files = [];
  }

  /**
   * Adds a file's bytes; returns its entry, or throws the refusal (the pool stays as it was).
   * @param {string} name
   * @param {Uint8Array} bytes
   */
  add(name, bytes) {
    const text = decodeText(bytes);
    for (const file of this.files) {
      if (file.text === text) {
        throw refusal(name, 0, 'dieselben Würfe wie „' + file.name + '“ sind schon gesammelt');
      }
    }
    const entry = parseThrowList(name, text);
    entry.text = text;
    this.files.push(entry);
    return entry;
  }

  clear() {
    this.files.length = 0;
  }

  /** The tally of all the files' throws. */
  pooled() {
    return S.poolTallies(this.files.map((file) => file.tally));
  }

  /**
   * One row of the table per file: its name, n, the sum's relative frequency, χ² and the
   * source of its dice (csv.js: "Uhr", "Zufallsgenerator", "gemischt" or "" unsaid).
   * @param {number} sum
   */
  rows(sum) {
    return this.files.map((file) => ({
      name: file.name,
      n: file.tally.n,
      share: S.relativeFrequency(file.tally, sum),
      chi: S.chiSquared(file.tally),
      source: file.source,
    }));
  }

  /** Every pooled throw's sum, file after file. */
  sums() {
    const sums = [];
    for (const file of this.files) for (const t of file.throws) sums.push(t.sum);
    return sums;
  }
}
