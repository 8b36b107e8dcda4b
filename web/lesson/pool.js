// SPDX-License-Identifier: GPL-2.0-or-later
// A class's throw lists pooled: files taken in order, each once, and the pool's tally and
// table.
import {decodeText, parseThrowList, refusal} from './csv.js';
import * as S from './statistics.js';

export class Pool {
  constructor() {
    /** @type {import('./csv.js').ThrowList[]} */
    this.files = [];
    /** entries of kept data that could not be read again (restore) */
    this.lost = 0;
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

  /**
   * Adds a pupil's result read from a code or a link (result_code.js): its counts, not its
   * throws in order. A code read twice is the same pupil's result, and is refused as a file
   * read twice is.
   * @param {{id: string, source: string, counts: number[], name?: string}} result
   */
  addResult(result) {
    const name = result.name || 'Code ' + result.id;
    for (const file of this.files) {
      if (file.id === result.id) {
        const as = file.name === name ? '' : ' (als „' + file.name + '“)';
        throw refusal(name, 0, 'dieses Ergebnis ist schon gesammelt' + as);
      }
    }
    const counts = Array.from(result.counts);
    const tally = {counts, n: counts.reduce((a, b) => a + b, 0)};
    if (counts.length !== S.SUMS.length || !tally.n) {
      throw refusal(name, 0, 'das Ergebnis enthält keine Würfe');
    }
    const entry = {
      name,
      format: 'code',
      id: result.id,
      source: result.source,
      pupil: result.name || '',
      throws: null,
      tally,
    };
    this.files.push(entry);
    return entry;
  }

  /**
   * The pool as plain data to keep (a structured clone or JSON): the files by their text, the
   * codes by their result, so that a restored pool refuses the same repeats.
   */
  serialise() {
    return {
      version: 1,
      entries: this.files.map((file) =>
        file.format === 'code'
          ? {
              name: file.name,
              code: {
                id: file.id,
                source: file.source,
                name: file.pupil,
                counts: file.tally.counts.slice(),
              },
            }
          : {name: file.name, text: file.text},
      ),
    };
  }

  /**
   * A pool of kept data; what cannot be read again (a kept form of another version, a damaged
   * entry) is left out and counted in `lost`.
   * @param {any} data
   */
  static restore(data) {
    const pool = new Pool();
    pool.lost = 0;
    const entries = data && data.version === 1 && Array.isArray(data.entries) ? data.entries : [];
    if (data && data.version !== 1) pool.lost = 1;
    for (const entry of entries) {
      try {
        if (entry.code) {
          pool.addResult(entry.code).name = String(entry.name);
        } else {
          pool.add(String(entry.name), new TextEncoder().encode(String(entry.text)));
        }
      } catch {
        pool.lost += 1;
      }
    }
    return pool;
  }

  /** Whether every entry holds its throws in order (files do, codes do not). */
  inOrder() {
    return this.files.every((file) => file.throws);
  }

  clear() {
    this.files.length = 0;
  }

  /** The tally of all the files' throws. */
  pooled() {
    return S.poolTallies(this.files.map((file) => file.tally));
  }

  /**
   * One row of the table per file: its name, n, the sum's relative frequency and χ².
   * @param {number} sum
   */
  rows(sum) {
    return this.files.map((file) => ({
      name: file.name,
      n: file.tally.n,
      share: S.relativeFrequency(file.tally, sum),
      chi: S.chiSquared(file.tally),
    }));
  }

  /** Every pooled throw's sum, file after file. */
  sums() {
    const sums = [];
    for (const file of this.files) for (const t of file.throws || []) sums.push(t.sum);
    return sums;
  }
}
