// SPDX-License-Identifier: GPL-2.0-or-later
// The throw lists as files: the CSV the page writes and the desktop program's --throws writes
// ("Sitzung;Wurf;Würfel 1;Würfel 2;Summe"), and the lists read back for pooling: those CSV
// files, the older "Wurf;Würfel 1;Würfel 2;Summe" and the replay tool's --throws lines
// ("WURF W1 W2 SUMME"). A file is taken whole or refused whole, with a message naming the
// file and the line, so that a pool never holds half a file.
import * as S from './statistics.js';

/** @typedef {{die1: number, die2: number, sum: number}} Throw */
/**
 * A pooled entry: a file's throws, or a result read from a code (its counts only: `throws`
 * null, with the code's id, dice source and pupil's name).
 * @typedef {{name: string, format: string, throws: Throw[] | null, tally: S.Tally, text?: string,
 *   id?: string, source?: string, pupil?: string}} ThrowList
 */

/** The header of the CSV written. */
export const CSV_HEADER = 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe';

/**
 * Every throw of `store` as a CSV line, for German spreadsheets: semicolons, CRLF, a byte
 * order mark.
 * @param {import('./throw_store.js').ThrowStore} store
 * @returns {string}
 */
export function throwsCsv(store) {
  const lines = new Array(store.length + 1);
  lines[0] = CSV_HEADER;
  for (let i = 0; i < store.length; ++i) {
    lines[i + 1] =
      store.session[i] +
      ';' +
      store.number[i] +
      ';' +
      store.die1(i) +
      ';' +
      store.die2(i) +
      ';' +
      store.sum(i);
  }
  return '\uFEFF' + lines.join('\r\n') + '\r\n';
}

export const HEADERS = [CSV_HEADER, 'Wurf;Würfel 1;Würfel 2;Summe'];
// The longest line shown in a message.
const SHOWN = 60;

// Bytes as text: UTF-8 (with or without its byte order mark), else Windows-1252, as a
// spreadsheet on Windows saves a CSV again.
/**
 * @param {Uint8Array} bytes
 */
export function decodeText(bytes) {
  try {
    return new TextDecoder('utf-8', {fatal: true, ignoreBOM: false}).decode(bytes);
  } catch (error) {
    return new TextDecoder('windows-1252').decode(bytes);
  }
}

/**
 * @param {string} line
 */
function shown(line) {
  // eslint-disable-next-line no-control-regex -- control characters are what it replaces
  const text = line.replace(/[\u0000-\u001f\u007f]/g, '?');
  return '„' + (text.length > SHOWN ? text.slice(0, SHOWN) + '…' : text) + '“';
}

/**
 * @param {string} name
 * @param {number} lineNumber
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

const NUMBER = /^[0-9]{1,9}$/;

// One throw's fields, or the reason they are none.
/**
 * @param {string[]} fields
 * @returns {Throw | string}
 */
function throwOf(fields) {
  for (let i = 0; i < fields.length; ++i) {
    if (!NUMBER.test(fields[i])) return 'kein Wurf (nur ganze Zahlen erwartet)';
  }
  const values = fields.map(Number);
  const n = values.length;
  const die1 = values[n - 3];
  const die2 = values[n - 2];
  const sum = values[n - 1];
  if (die1 < 1 || die1 > 6 || die2 < 1 || die2 > 6) return 'ein Würfel zeigt nicht 1 bis 6';
  if (sum !== die1 + die2) return 'die Summe ist nicht Würfel 1 + Würfel 2';
  if (values[n - 4] < 1) return 'die Wurfnummer ist kleiner als 1';
  return {die1: die1, die2: die2, sum: sum};
}

// Reads one file's text: {name, format, throws: [{die1, die2, sum}], tally}; throws an Error
// naming the file and line when it is no throw list of these formats.
/**
 * @param {string} name
 * @param {string} text
 * @returns {ThrowList}
 */
export function parseThrowList(name, text) {
  const lines = text.replace(/^\uFEFF/, '').split(/\r\n|\n|\r/);
  while (lines.length && lines[lines.length - 1].trim() === '') lines.pop();
  if (!lines.length) throw refusal(name, 0, 'die Datei ist leer');
  const first = lines[0].trim();
  let format;
  let columns;
  let separator;
  let start;
  if (first === HEADERS[0] || first === HEADERS[1]) {
    format = 'csv';
    columns = first.split(';').length;
    separator = ';';
    start = 1;
  } else if (/^\d+ \d+ \d+ \d+$/.test(first)) {
    format = 'replay';
    columns = 4;
    separator = ' ';
    start = 0;
  } else {
    throw refusal(
      name,
      1,
      shown(lines[0]) +
        ' ist weder die Kopfzeile einer CSV-Datei der ' +
        'Seite („' +
        HEADERS[0] +
        '“) noch ein Wurf des Wiedergabewerkzeugs ' +
        '(„WURF W1 W2 SUMME“)',
    );
  }
  const throws = [];
  const tally = S.emptyTally();
  for (let i = start; i < lines.length; ++i) {
    const line = lines[i].trim();
    const fields = line.split(separator);
    const result =
      fields.length === columns
        ? throwOf(fields)
        : columns + ' Felder erwartet, ' + fields.length + ' gefunden';
    if (typeof result === 'string') throw refusal(name, i + 1, shown(lines[i]) + ': ' + result);
    throws.push(result);
    S.addSum(tally, result.sum);
  }
  if (!throws.length) throw refusal(name, 0, 'die Datei enthält keine Würfe');
  return {name: name, format: format, throws: throws, tally: tally};
}
