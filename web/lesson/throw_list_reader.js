// SPDX-License-Identifier: GPL-2.0-or-later
// A throw list read piece by piece, as it comes from a file or out of an archive: the page's
// and the desktop program's CSV ("Sitzung;Wurf;Würfel 1;Würfel 2;Summe", optionally with a
// last column "Zufall" naming where the dice came from, or the older
// "Wurf;Würfel 1;Würfel 2;Summe") and the replay tool's --throws lines ("WURF W1 W2 SUMME").
// Only what a pool needs is kept: the count of each sum, the sums one byte each, the sources,
// and a fingerprint of the rows, so that the same throws are known again whatever the line
// ends, the byte order mark or the encoding. A file is taken whole or refused whole, with a
// message naming the file and the line, but for one case: a last line that is no throw and has
// no line end was cut short as the file was written (a full disk, a program killed), and the
// throws before it are taken, the cut line left out and named.
import {sniffEncoding} from './text_encoding.js';

/** The values of the column "Zufall". */
export const SOURCES = Object.freeze(['Uhr', 'Zufallsgenerator']);

const HEADERS = new Map([
  ['Sitzung;Wurf;Würfel 1;Würfel 2;Summe', {columns: 5, sourced: false}],
  ['Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall', {columns: 6, sourced: true}],
  ['Wurf;Würfel 1;Würfel 2;Summe', {columns: 4, sourced: false}],
]);
const PAGE_HEADER = 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe';
// The longest line shown in a message, and the longest a throw list can have.
const SHOWN = 60;
const LONGEST_LINE = 4096;
// Bytes looked at to tell the encoding.
const HEAD = 1024;
const SEMICOLON = 0x3b;
const SPACE = 0x20;
const TAB = 0x09;
const CR = 0x0d;
const LF = 0x0a;
const ZERO = 0x30;
const SOURCE_BYTES = SOURCES.map((name) => new TextEncoder().encode(name));

/**
 * @typedef {object} ThrowList
 * @property {string} name
 * @property {'csv' | 'replay'} format
 * @property {string} encoding
 * @property {Record<string, number> | null} sources  throws of each source, where the file says
 * @property {number[]} counts  throws of each sum 2 to 12
 * @property {number} n
 * @property {Uint8Array} sums  each throw's sum, in the file's order
 * @property {string} fingerprint  the same for the same rows
 * @property {{line: number, text: string}} [cut]  the last line, cut short and left out
 */

/**
 * A refusal: an Error whose message names the file and, where there is one, the line.
 * @param {string} name
 * @param {number} lineNumber  0 for the file as a whole
 * @param {string} what
 */
export function refusal(name, lineNumber, what) {
  const error = /** @type {Error & {fileName: string, lineNumber: number}} */ (
    new Error(name + (lineNumber ? ', Zeile ' + lineNumber : '') + ': ' + what)
  );
  error.fileName = name;
  error.lineNumber = lineNumber;
  return error;
}

/** @param {string} line */
function shown(line) {
  // eslint-disable-next-line no-control-regex -- control characters are what it replaces
  const text = line.replace(/[\u0000-\u001f\u007f]/g, '?');
  return '„' + (text.length > SHOWN ? text.slice(0, SHOWN) + '…' : text) + '“';
}

/**
 * @param {Uint8Array} a
 * @param {Uint8Array} b
 */
function joined(a, b) {
  const out = new Uint8Array(a.length + b.length);
  out.set(a, 0);
  out.set(b, a.length);
  return out;
}

export class ThrowListReader {
  /**
   * @param {string} name  the file's name, for the messages
   * @param {number} [maxThrows]  more throws than these refuse the file
   * @param {string} [tooMany]  why, then
   */
  constructor(name, maxThrows = Infinity, tooMany = 'zu viele Würfe') {
    this.name = name;
    this.maxThrows = maxThrows;
    this.tooMany = tooMany;
    /** @type {import('./text_encoding.js').Encoding | null} */
    this.encoding = null;
    /** @type {Uint8Array | null} */
    this.head = new Uint8Array(0);
    /** @type {TextDecoder | null} */
    this.transcoder = null;
    /** @type {TextDecoder | null} */
    this.lineDecoder = null;
    /** @type {Uint8Array | null} */
    this.carry = null;
    this.skipLf = false;
    this.lineNumber = 0;
    // The line without a line end at the end of the file is being read; the one left out.
    this.atEnd = false;
    /** @type {{line: number, text: string} | undefined} */
    this.cut = undefined;
    /** @type {'csv' | 'replay' | null} */
    this.format = null;
    this.columns = 0;
    this.separator = 0;
    this.sourced = false;
    this.sums = new Uint8Array(4096);
    this.counts = new Array(11).fill(0);
    this.n = 0;
    this.sourceCounts = [0, 0];
    this.hashA = 0x811c9dc5;
    this.hashB = 0x2545f491;
    this.fields = new Int32Array(16);
    this.values = new Array(5).fill(0);
  }

  /**
   * The next bytes of the file; throws the file's refusal.
   * @param {Uint8Array} chunk
   */
  push(chunk) {
    if (this.head) {
      this.head = joined(this.head, chunk);
      if (this.head.length >= HEAD) this.startText();
      return;
    }
    this.decoded(chunk);
  }

  /**
   * The end of the file: its throws, or its refusal thrown.
   * @returns {ThrowList}
   */
  end() {
    if (this.head) this.startText();
    if (this.transcoder) this.lines(new TextEncoder().encode(this.transcoder.decode()));
    if (this.carry && this.carry.length) {
      this.atEnd = true;
      this.line(this.carry, 0, this.carry.length);
    }
    this.carry = null;
    const cut = this.cut;
    if (this.format === null) throw refusal(this.name, 0, 'die Datei ist leer');
    if (!this.n) throw refusal(this.name, 0, 'die Datei enthält keine Würfe');
    const sources = this.sourced
      ? Object.fromEntries(SOURCES.map((source, i) => [source, this.sourceCounts[i]]))
      : null;
    const hex = (/** @type {number} */ h) => (h >>> 0).toString(16).padStart(8, '0');
    return {
      name: this.name,
      format: this.format,
      encoding: this.encoding || 'utf-8',
      sources,
      counts: this.counts.slice(),
      n: this.n,
      sums: this.sums.slice(0, this.n),
      fingerprint: this.n + '-' + hex(this.hashA) + hex(this.hashB),
      ...(cut ? {cut} : {}),
    };
  }

  startText() {
    const head = /** @type {Uint8Array} */ (this.head);
    this.head = null;
    const sniffed = sniffEncoding(head);
    if ('refused' in sniffed) throw refusal(this.name, 0, sniffed.refused);
    this.encoding = sniffed.encoding;
    const rest = head.subarray(sniffed.mark);
    if (this.encoding === 'utf-16le' || this.encoding === 'utf-16be') {
      // Read as UTF-8 from here on: the lines and their numbers are the same.
      this.transcoder = new TextDecoder(this.encoding, {ignoreBOM: true});
      this.lineDecoder = new TextDecoder('utf-8');
    } else {
      this.lineDecoder = new TextDecoder(this.encoding, {ignoreBOM: true});
    }
    this.decoded(rest);
  }

  /** @param {Uint8Array} chunk */
  decoded(chunk) {
    if (this.transcoder) {
      this.lines(new TextEncoder().encode(this.transcoder.decode(chunk, {stream: true})));
    } else {
      this.lines(chunk);
    }
  }

  /**
   * Splits bytes into lines (CR LF, LF or CR), keeping a line cut off at the end for the next.
   * @param {Uint8Array} chunk
   */
  lines(chunk) {
    let data = chunk;
    let start = 0;
    if (this.skipLf && data.length) {
      if (data[0] === LF) start = 1;
      this.skipLf = false;
    }
    if (this.carry) {
      data = joined(this.carry, data.subarray(start));
      start = 0;
      this.carry = null;
    }
    const length = data.length;
    for (let i = start; i < length; ++i) {
      const c = data[i];
      if (c !== LF && c !== CR) continue;
      this.line(data, start, i);
      if (c === CR) {
        if (i + 1 < length) {
          if (data[i + 1] === LF) ++i;
        } else {
          this.skipLf = true;
        }
      }
      start = i + 1;
    }
    if (start < length) {
      if (length - start > LONGEST_LINE) {
        ++this.lineNumber;
        throw refusal(
          this.name,
          this.lineNumber,
          this.text(data, start, start + SHOWN + 1) +
            ': keine Zeile einer Wurfliste (länger als ' +
            LONGEST_LINE +
            ' Zeichen)',
        );
      }
      this.carry = data.slice(start);
    }
  }

  /**
   * @param {Uint8Array} data
   * @param {number} start
   * @param {number} end
   */
  text(data, start, end) {
    const decoder = /** @type {TextDecoder} */ (this.lineDecoder);
    return shown(decoder.decode(data.subarray(start, Math.min(end, data.length))));
  }

  /**
   * One line, from `start` up to `end`.
   * @param {Uint8Array} data
   * @param {number} start
   * @param {number} end
   */
  line(data, start, end) {
    ++this.lineNumber;
    let s = start;
    let e = end;
    while (s < e && (data[s] === SPACE || data[s] === TAB)) ++s;
    while (e > s && (data[e - 1] === SPACE || data[e - 1] === TAB)) --e;
    // Empty lines hold no throw, wherever they are.
    if (s === e) return;
    if (this.format === null && !this.header(data, s, e)) return;
    const reason = this.row(data, s, e);
    if (!reason) return;
    // Cut short as it was written: the throws before it stand. A header cut short is refused,
    // as is a file with no whole throw.
    if (this.atEnd && this.n) {
      this.cut = {line: this.lineNumber, text: this.text(data, s, e)};
      return;
    }
    throw refusal(this.name, this.lineNumber, this.text(data, s, e) + ': ' + reason);
  }

  /**
   * Takes the first line: a CSV header (false: no throw in it), or the replay tool's first
   * throw (true: it is read as one).
   * @param {Uint8Array} data
   * @param {number} s
   * @param {number} e
   */
  header(data, s, e) {
    const text = /** @type {TextDecoder} */ (this.lineDecoder).decode(data.subarray(s, e));
    const header = HEADERS.get(text);
    if (header) {
      this.format = 'csv';
      this.columns = header.columns;
      this.sourced = header.sourced;
      this.separator = SEMICOLON;
      return false;
    }
    if (/^\d+ \d+ \d+ \d+$/.test(text)) {
      this.format = 'replay';
      this.columns = 4;
      this.separator = SPACE;
      return true;
    }
    throw refusal(
      this.name,
      this.lineNumber,
      shown(text) +
        ' ist weder die Kopfzeile einer ' +
        'CSV-Datei der Seite („' +
        PAGE_HEADER +
        '“) noch ein Wurf des ' +
        'Wiedergabewerkzeugs („WURF W1 W2 SUMME“)',
    );
  }

  /**
   * One throw's line taken; the reason it is none, or ''.
   * @param {Uint8Array} data
   * @param {number} s
   * @param {number} e
   */
  row(data, s, e) {
    const fields = this.fields;
    const separator = this.separator;
    let found = 1;
    fields[0] = s;
    for (let i = s; i < e; ++i) {
      if (data[i] === separator) {
        if (found < 8) fields[found] = i + 1;
        ++found;
      }
    }
    if (found !== this.columns) return this.columns + ' Felder erwartet, ' + found + ' gefunden';
    if (found < 8) fields[found] = e + 1;
    const numeric = this.sourced ? found - 1 : found;
    const values = this.values;
    for (let f = 0; f < numeric; ++f) {
      const from = fields[f];
      const to = fields[f + 1] - 1;
      if (to - from < 1 || to - from > 9) return 'kein Wurf (nur ganze Zahlen erwartet)';
      let value = 0;
      for (let i = from; i < to; ++i) {
        const digit = data[i] - ZERO;
        if (digit < 0 || digit > 9) return 'kein Wurf (nur ganze Zahlen erwartet)';
        value = value * 10 + digit;
      }
      values[f] = value;
    }
    const die1 = values[numeric - 3];
    const die2 = values[numeric - 2];
    const sum = values[numeric - 1];
    if (die1 < 1 || die1 > 6 || die2 < 1 || die2 > 6) return 'ein Würfel zeigt nicht 1 bis 6';
    if (sum !== die1 + die2) return 'die Summe ist nicht Würfel 1 + Würfel 2';
    const number = values[numeric - 4];
    if (number < 1) return 'die Wurfnummer ist kleiner als 1';
    const session = numeric === 5 ? values[0] : 0;
    let source = 0;
    if (this.sourced) {
      source = this.source(data, fields[numeric], e);
      if (source < 0) return 'in der Spalte „Zufall“ steht weder „Uhr“ noch „Zufallsgenerator“';
      this.sourceCounts[source] += 1;
    }
    if (this.n >= this.maxThrows) throw refusal(this.name, this.lineNumber, this.tooMany);
    if (this.n === this.sums.length) {
      const grown = new Uint8Array(Math.min(this.sums.length * 2, this.maxThrows));
      grown.set(this.sums);
      this.sums = grown;
    }
    this.sums[this.n++] = sum;
    this.counts[sum - 2] += 1;
    // Two independent 32-bit hashes of the row's values, 64 bits in all.
    const dice = (die1 * 8 + die2) * 4 + source;
    let a = this.hashA;
    a = Math.imul(a ^ session, 0x01000193);
    a = Math.imul(a ^ number, 0x01000193);
    this.hashA = Math.imul(a ^ dice, 0x01000193);
    let b = this.hashB;
    b = Math.imul(b ^ (b >>> 15) ^ session, 0x85ebca6b);
    b = Math.imul(b ^ (b >>> 13) ^ number, 0xc2b2ae35);
    this.hashB = Math.imul(b ^ (b >>> 16) ^ dice, 0x27d4eb2f);
    return '';
  }

  /**
   * The index of the source named from `from` to `to`, or -1.
   * @param {Uint8Array} data
   * @param {number} from
   * @param {number} to
   */
  source(data, from, to) {
    for (let k = 0; k < SOURCE_BYTES.length; ++k) {
      const name = SOURCE_BYTES[k];
      if (name.length !== to - from) continue;
      let same = true;
      for (let i = 0; i < name.length && same; ++i) same = data[from + i] === name[i];
      if (same) return k;
    }
    return -1;
  }
}

/**
 * A whole file's bytes read at once.
 * @param {string} name
 * @param {Uint8Array} bytes
 * @param {number} [maxThrows]
 */
export function readThrowList(name, bytes, maxThrows) {
  const reader = new ThrowListReader(name, maxThrows);
  reader.push(bytes);
  return reader.end();
}
