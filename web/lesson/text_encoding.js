// SPDX-License-Identifier: GPL-2.0-or-later
// Which encoding a throw list is in, from its first bytes: UTF-16 (little or big endian, with
// or without its byte order mark, as some spreadsheets save "Unicode text"), UTF-8 (with or
// without its mark), else Windows-1252, as a spreadsheet on Windows saves a CSV again.

/** @typedef {'utf-8' | 'utf-16le' | 'utf-16be' | 'windows-1252'} Encoding */

/**
 * The encoding and the length of its byte order mark.
 * @param {Uint8Array} head  the file's first bytes (a few hundred are enough)
 * @returns {{encoding: Encoding, mark: number} | {refused: string}}
 */
export function sniffEncoding(head) {
  if (head[0] === 0xef && head[1] === 0xbb && head[2] === 0xbf) return {encoding: 'utf-8', mark: 3};
  if (head[0] === 0xff && head[1] === 0xfe) return {encoding: 'utf-16le', mark: 2};
  if (head[0] === 0xfe && head[1] === 0xff) return {encoding: 'utf-16be', mark: 2};
  // Without a mark: ASCII text in UTF-16 has a zero byte beside every character.
  const pairs = Math.min(head.length >> 1, 64);
  let evenZeros = 0;
  let oddZeros = 0;
  for (let i = 0; i < pairs; ++i) {
    if (head[2 * i] === 0) ++evenZeros;
    if (head[2 * i + 1] === 0) ++oddZeros;
  }
  if (pairs >= 2 && oddZeros === pairs && evenZeros === 0) return {encoding: 'utf-16le', mark: 0};
  if (pairs >= 2 && evenZeros === pairs && oddZeros === 0) return {encoding: 'utf-16be', mark: 0};
  if (head.indexOf(0) >= 0) {
    return {refused: 'keine Textdatei (sie enthält Nullbytes): eine Tabelle als CSV speichern'};
  }
  // The first line decides between UTF-8 and Windows-1252: the header's "ü" is in it, and the
  // rows after it are digits, the same in both.
  let end = head.indexOf(0x0a);
  if (end < 0) end = head.length;
  // A character cut off at the end of the bytes looked at is no fault of the file.
  let line = head.subarray(0, end);
  for (let cut = 0; cut < 3 && line.length; ++cut) {
    try {
      new TextDecoder('utf-8', {fatal: true}).decode(line);
      return {encoding: 'utf-8', mark: 0};
    } catch {
      if (end < head.length) break;
      line = line.subarray(0, line.length - 1);
    }
  }
  return {encoding: 'windows-1252', mark: 0};
}
