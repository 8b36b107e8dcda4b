// SPDX-License-Identifier: GPL-2.0-or-later
// The throw list as a file: the CSV the page writes, as the desktop program's --throws writes
// it ("Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall", the last the source of the dice, "Uhr" or
// "Zufallsgenerator"). Reading such files back for the pool is throw_list_reader.js's.
import {DICE_SOURCE_WORDS} from '../contract.js';

/** The header of the CSV written. */
export const CSV_HEADER = 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall';
/** The words of the column Zufall, by the store's source codes (contract.js, DiceSource). */
export const SOURCE_WORDS = DICE_SOURCE_WORDS;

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
      store.sum(i) +
      ';' +
      SOURCE_WORDS[store.source[i]];
  }
  return '\uFEFF' + lines.join('\r\n') + '\r\n';
}
