// SPDX-License-Identifier: GPL-2.0-or-later
// The throws as the page's CSV holds them, for the tests that compare its download with the
// replay tool's throw log.
import {Failure} from './engines.mjs';

// The replay's throw log as the page's CSV rows: a session starts where the numbers do at 1;
// the dice are the seeded sound ones of the replay's --fair-dice (harness.mjs, DICE_ARGS).
export function csvOfReplay(throwLines) {
  let session = 0;
  return throwLines
    .trim()
    .split('\n')
    .map((line) => {
      const fields = line.split(' ');
      if (fields[0] === '1') session += 1;
      return [session, ...fields, 'Zufallsgenerator'].join(';');
    });
}

// The rows of the page's CSV download, after checking its byte order mark, its header and
// its line ends.
export function csvLines(bytes) {
  const check = (condition, message) => {
    if (!condition) throw new Failure(message);
  };
  const text = bytes.toString('utf8');
  check(text.startsWith('\uFEFF'), 'the CSV has no byte order mark');
  const lines = text.slice(1).split('\r\n');
  check(lines.pop() === '', 'the CSV does not end its last line');
  check(lines[0] === 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall', `CSV header "${lines[0]}"`);
  return lines.slice(1);
}

// A row of the page's CSV as its list of throws shows it: without the session, the source of
// the dice short.
export const listRowOf = (row) =>
  row.slice(row.indexOf(';') + 1).replace(/;Zufallsgenerator$/, ';Generator');
