// SPDX-License-Identifier: GPL-2.0-or-later
// How much a class's throw lists may be, file by file and in all: far above any class's
// submissions, low enough that no archive or file can exhaust the browser's memory.

const MB = 1024 * 1024;

/**
 * @typedef {object} Limits
 * @property {number} fileBytes  one file, or one entry of an archive once unpacked
 * @property {number} archiveBytes  all the entries of one archive, unpacked
 * @property {number} archiveEntries  the entries of one archive
 * @property {number} poolThrows  the throws of all pooled files
 * @property {number} poolFiles  the pooled files
 */

/** @type {Readonly<Limits>} */
export const LIMITS = Object.freeze({
  fileBytes: 256 * MB,
  archiveBytes: 1024 * MB,
  archiveEntries: 10000,
  poolThrows: 50000000,
  poolFiles: 20000,
});

/**
 * A count of bytes as a German reader writes it: "64 MB", "1,5 GB", "900 Bytes".
 * @param {number} bytes
 */
export function byteText(bytes) {
  const units = [['GB', MB * 1024], ['MB', MB], ['kB', 1024]];
  for (const [unit, size] of units) {
    if (bytes >= size) {
      const value = bytes / size;
      const text = value >= 10 ? String(Math.round(value)) : value.toFixed(1).replace('.', ',');
      return text.replace(/,0$/, '') + ' ' + unit;
    }
  }
  return bytes + ' Bytes';
}

/**
 * A whole number with the German thousands point: "10.000".
 * @param {number} n
 */
export function countText(n) {
  return String(n).replace(/(\d)(?=(\d{3})+$)/g, '$1.');
}
