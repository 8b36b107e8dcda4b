// SPDX-License-Identifier: GPL-2.0-or-later
// A class's throw lists pooled, each kept as its counts and its sums one byte a throw (never
// its text, never an object per throw), so that millions of throws cost megabytes. A file with
// the same rows as one pooled already is the same file again when it also has the same name
// and time, and is not pooled twice; with another name or time it may be another pupil's
// (short lists match by chance, and the program's own dice match on two machines at the same
// clock), so it is pooled and marked as a twin for the teacher to decide. A pupil's result read
// from a code or a link has its counts and no sums in order; the same code again (its id) is
// the same result, whatever its name, and is never pooled twice.
import {LIMITS} from './pool_limits.js';
import {refusal} from './throw_list_reader.js';

/**
 * @typedef {object} PooledFile
 * @property {string} name
 * @property {number} modified  the file's time as it came (ms, or a zip entry's DOS time)
 * @property {'csv' | 'replay' | 'code'} format
 * @property {Record<string, number> | null} sources  throws of each source, where the file says
 * @property {number[]} counts  throws of each sum 2 to 12
 * @property {number} n
 * @property {Uint8Array | null} sums  null for a result from a code (no throws in order)
 * @property {string} fingerprint
 * @property {string} [twinOf]  the pooled file it has the same rows as
 * @property {Uint16Array} [blocks]  blockCounts() of the sums
 * @property {string} [id]  a code's id
 * @property {string} [source]  a code's source of the dice (its short word)
 * @property {string} [pupil]  the name typed on the pupil's page, or ''
 */

/**
 * A pupil's result as a code carries it (result_code.js).
 * @typedef {{id: string, source: string, counts: ArrayLike<number>, name?: string}} CodeResult
 */

const CODE_ID = /^[0-9a-z]{1,16}$/;

// The sums are counted in blocks of this many once, so that the convergence of a pool of
// millions of throws is read from the blocks' counts, not throw by throw.
const BLOCK = 4096;

/**
 * The count of each sum in each whole block of BLOCK sums: 11 counts a block.
 * @param {Uint8Array} sums
 */
export function blockCounts(sums) {
  const blocks = Math.floor(sums.length / BLOCK);
  const counts = new Uint16Array(blocks * 11);
  for (let b = 0; b < blocks; ++b) {
    const base = b * 11 - 2;
    for (let i = b * BLOCK, end = i + BLOCK; i < end; ++i) counts[base + sums[i]] += 1;
  }
  return counts;
}

/**
 * How many of the sums from `from` up to `to` are `sum`.
 * @param {Uint8Array} sums
 * @param {Uint16Array} blocks
 * @param {number} sum
 * @param {number} from
 * @param {number} to
 */
function hitsBetween(sums, blocks, sum, from, to) {
  let hits = 0;
  const firstWhole = Math.ceil(from / BLOCK);
  const lastWhole = Math.floor(to / BLOCK);
  if (firstWhole >= lastWhole) {
    for (let i = from; i < to; ++i) if (sums[i] === sum) ++hits;
    return hits;
  }
  for (let i = from, end = firstWhole * BLOCK; i < end; ++i) if (sums[i] === sum) ++hits;
  for (let b = firstWhole; b < lastWhole; ++b) hits += blocks[b * 11 + sum - 2];
  for (let i = lastWhole * BLOCK; i < to; ++i) if (sums[i] === sum) ++hits;
  return hits;
}

const FORMAT_VERSION = 1;

export class ThrowPool {
  /** @param {import('./pool_limits.js').Limits} [limits] */
  constructor(limits = LIMITS) {
    this.limits = limits;
    /** @type {PooledFile[]} */
    this.files = [];
    this.n = 0;
    /** @type {Map<string, PooledFile>} */
    this.byRows = new Map();
    /** @type {Map<number, {n: number, share: number}[]>} the convergence of each sum */
    this.cache = new Map();
  }

  /** What the pool can still take. */
  room() {
    return {
      throws: this.limits.poolThrows - this.n,
      files: this.limits.poolFiles - this.files.length,
    };
  }

  /**
   * Adds a file read whole; returns it (with `twinOf` where its rows are a pooled file's), or
   * throws the refusal, the pool as it was.
   * @param {PooledFile} file
   */
  add(file) {
    const twin = this.byRows.get(file.fingerprint);
    if (twin && file.format === 'code') {
      const as = twin.name === file.name ? '' : ' (als „' + twin.name + '“)';
      throw refusal(file.name, 0, 'dieses Ergebnis ist schon gesammelt' + as);
    }
    if (twin && twin.name === file.name && twin.modified === file.modified) {
      throw refusal(file.name, 0, 'dieselben Würfe wie „' + twin.name + '“ sind schon gesammelt');
    }
    if (this.files.length >= this.limits.poolFiles) {
      throw refusal(
        file.name,
        0,
        'die Sammlung hält schon ' + String(this.limits.poolFiles) + ' Dateien, mehr nicht',
      );
    }
    if (this.n + file.n > this.limits.poolThrows) {
      throw refusal(
        file.name,
        0,
        'mit ihren ' +
          String(file.n) +
          ' Würfen hielte die ' +
          'Sammlung mehr als ' +
          String(this.limits.poolThrows) +
          ' Würfe',
      );
    }
    const entry = {...file};
    if (!entry.sums) delete entry.blocks;
    else if (!entry.blocks || entry.blocks.length !== Math.floor(entry.n / BLOCK) * 11) {
      entry.blocks = blockCounts(entry.sums);
    }
    if (twin) entry.twinOf = twin.name;
    else delete entry.twinOf;
    this.files.push(entry);
    this.n += entry.n;
    if (!twin) this.byRows.set(entry.fingerprint, entry);
    this.cache.clear();
    return entry;
  }

  /**
   * Adds a pupil's result read from a code or a link: its counts, not its throws in order.
   * Named by the pupil's name, else by the code's id. Returns it, or throws the refusal (a code
   * pooled already, counts that are no result), the pool as it was.
   * @param {CodeResult} result
   */
  addResult(result) {
    const pupil = typeof result.name === 'string' ? result.name : '';
    const id = String(result.id);
    const name = pupil || 'Code ' + id;
    const counts = Array.from(result.counts || [], Number);
    const n = counts.reduce((a, b) => a + b, 0);
    if (
      !CODE_ID.test(id) ||
      counts.length !== 11 ||
      !counts.every((c) => Number.isSafeInteger(c) && c >= 0)
    ) {
      throw refusal(name, 0, 'das Ergebnis ist beschädigt');
    }
    if (!n) throw refusal(name, 0, 'das Ergebnis enthält keine Würfe');
    return this.add({
      name,
      modified: 0,
      format: 'code',
      sources: null,
      counts,
      n,
      sums: null,
      fingerprint: 'code-' + id,
      id,
      source: String(result.source),
      pupil,
    });
  }

  /**
   * Takes a file out again.
   * @param {PooledFile} file
   */
  remove(file) {
    const at = this.files.indexOf(file);
    if (at < 0) return;
    this.files.splice(at, 1);
    this.n -= file.n;
    // The first of its twins, if any, takes its place.
    if (this.byRows.get(file.fingerprint) === file) {
      this.byRows.delete(file.fingerprint);
      const twins = this.files.filter((f) => f.fingerprint === file.fingerprint);
      if (twins.length) {
        delete twins[0].twinOf;
        this.byRows.set(file.fingerprint, twins[0]);
        for (const twin of twins.slice(1)) twin.twinOf = twins[0].name;
      }
    }
    this.cache.clear();
  }

  clear() {
    this.files.length = 0;
    this.n = 0;
    this.byRows.clear();
    this.cache.clear();
  }

  /** The tally of all the files' throws. */
  pooled() {
    const counts = new Array(11).fill(0);
    for (const file of this.files) {
      for (let k = 0; k < 11; ++k) counts[k] += file.counts[k];
    }
    return {counts, n: this.n};
  }

  /**
   * The relative frequency of `sum` as the files' throws come one after the other, at about
   * 60 values of n in each power of ten and at the last (the convergence chart's points).
   * @param {number} sum
   * @returns {{n: number, share: number}[]}
   */
  convergence(sum) {
    const kept = this.cache.get(sum);
    if (kept) return kept;
    const points = [];
    let hits = 0;
    let n = 0;
    let next = 1;
    for (const file of this.files) {
      const sums = file.sums;
      if (!sums) {
        // A result from a code: its throws at once, one point after them.
        hits += file.counts[sum - 2];
        n += file.n;
        points.push({n, share: hits / n});
        while (next <= n) next = Math.max(next + 1, Math.round(next * 1.04));
        continue;
      }
      const blocks = /** @type {Uint16Array} */ (file.blocks);
      let i = 0;
      while (i < sums.length) {
        // The stretch up to the next sampled n.
        const stop = Math.min(sums.length, i + (next - n));
        hits += hitsBetween(sums, blocks, sum, i, stop);
        n += stop - i;
        i = stop;
        if (n === next) {
          points.push({n, share: hits / n});
          while (next <= n) next = Math.max(next + 1, Math.round(next * 1.04));
        }
      }
    }
    if (n > 0 && (!points.length || points[points.length - 1].n !== n)) {
      points.push({n, share: hits / n});
    }
    this.cache.set(sum, points);
    return points;
  }

  /**
   * One row of the table per file: its name, n, the sum's relative frequency and the file.
   * @param {number} sum
   */
  rows(sum) {
    return this.files.map((file) => ({
      name: file.name,
      n: file.n,
      share: file.n ? file.counts[sum - 2] / file.n : NaN,
      tally: {counts: file.counts, n: file.n},
      file,
    }));
  }

  /**
   * The pool as plain data that a structured clone keeps (IndexedDB, postMessage): the
   * files' sums stay one Uint8Array each, a code's result is kept as the code carried it.
   */
  serialise() {
    return {
      version: FORMAT_VERSION,
      files: this.files.map((f) =>
        f.format === 'code'
          ? {
              name: f.name,
              format: f.format,
              code: {id: f.id, source: f.source, name: f.pupil, counts: f.counts.slice()},
            }
          : {
              name: f.name,
              modified: f.modified,
              format: f.format,
              sources: f.sources,
              counts: f.counts.slice(),
              n: f.n,
              sums: f.sums,
              fingerprint: f.fingerprint,
            },
      ),
    };
  }

  /**
   * The pool of serialise()'s data; the counts are counted again from the sums, so a damaged
   * store is refused rather than shown. Throws an Error on data of another form.
   * @param {unknown} data
   * @param {import('./pool_limits.js').Limits} [limits]
   */
  static restore(data, limits = LIMITS) {
    const pool = new ThrowPool(limits);
    const d = /** @type {{version?: unknown, files?: unknown}} */ (data);
    if (!d || d.version !== FORMAT_VERSION || !Array.isArray(d.files)) {
      throw new Error('keine gespeicherte Sammlung dieser Seite');
    }
    for (const f of d.files) {
      if (f && f.format === 'code' && f.code && typeof f.code === 'object') {
        pool.addResult(f.code);
        continue;
      }
      if (
        !f ||
        typeof f.name !== 'string' ||
        !(f.sums instanceof Uint8Array) ||
        typeof f.fingerprint !== 'string' ||
        typeof f.modified !== 'number'
      ) {
        throw new Error('eine gespeicherte Datei ist beschädigt');
      }
      const counts = new Array(11).fill(0);
      for (let i = 0; i < f.sums.length; ++i) {
        const sum = f.sums[i];
        if (sum < 2 || sum > 12) throw new Error('„' + f.name + '“: gespeicherte Summe beschädigt');
        counts[sum - 2] += 1;
      }
      pool.add({
        name: f.name,
        modified: f.modified,
        format: f.format === 'replay' ? 'replay' : 'csv',
        sources: f.sources && typeof f.sources === 'object' ? {...f.sources} : null,
        counts,
        n: f.sums.length,
        sums: f.sums,
        fingerprint: f.fingerprint,
      });
    }
    return pool;
  }
}
