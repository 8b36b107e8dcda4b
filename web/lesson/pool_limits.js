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
