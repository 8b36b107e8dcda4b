// SPDX-License-Identifier: GPL-2.0-or-later
// Reads the files a teacher picks or drops for the pool, one after the other, piece by piece:
// plain throw lists and .zip archives of them, each kept only as its counts and sums. Every
// file or entry is taken or refused on its own, and the limits of pool_limits.js hold for
// each and for all. This runs in a worker, so that no file of any size holds up the page;
// the reports go to the page as they come.
import {byteSize} from './format.js';
import {LIMITS} from './pool_limits.js';
import {ThrowListReader, refusal} from './throw_list_reader.js';
import {blockCounts} from './throw_pool.js';
import {ReadError, blobSource, memorySource} from './inflate_limited.js';
import {entryChunks, isZip, readDirectory} from './zip_reader.js';

const SLICE = 1024 * 1024;
// An archive up to this size is read into memory at once: its many small entries are then
// taken out without a read of the file for each.
const IN_MEMORY = 64 * 1024 * 1024;

/**
 * @typedef {import('./throw_list_reader.js').ThrowList & {modified: number, blocks: Uint16Array}} ReadFile
 * @typedef {object} Reports
 * @property {(file: ReadFile) => void} file  a file read whole
 * @property {(name: string, message: string) => void} refused
 * @property {(archive: string, names: string[], reason: string) => void} skipped  entries left out
 * @property {(done: number, total: number, name: string) => void} progress  bytes of the inputs
 * @typedef {object} Room  what the pool can still take
 * @property {number} throws
 * @property {number} files
 */

/**
 * Reads `inputs` in order, reporting each file as it is read.
 * @param {{name: string, blob: Blob, modified: number}[]} inputs
 * @param {Room} room
 * @param {Reports} reports
 * @param {import('./pool_limits.js').Limits} [limits]
 */
export async function readInputs(inputs, room, reports, limits = LIMITS) {
  const total = inputs.reduce((sum, input) => sum + input.blob.size, 0);
  const left = {throws: room.throws, files: room.files};
  let base = 0;
  for (const input of inputs) {
    const progress = (/** @type {number} */ done, /** @type {string} */ name) =>
      reports.progress(base + Math.min(done, input.blob.size), total, name);
    try {
      const head = await bytesOf(input.blob, 0, 4);
      if (isZip(head)) {
        await readArchive(input, left, reports, limits, progress);
      } else {
        await readPlain(input, left, reports, limits, progress);
      }
    } catch (error) {
      reports.refused(input.name, messageOf(input.name, error));
    }
    base += input.blob.size;
    reports.progress(base, total, input.name);
  }
}

/**
 * @param {Blob} blob
 * @param {number} start
 * @param {number} end
 */
async function bytesOf(blob, start, end) {
  return new Uint8Array(await blob.slice(start, end).arrayBuffer());
}

/**
 * A refusal's message, with the file's name in front where it is not yet. The browser's own
 * errors (a file gone or changed since it was picked) are said in German, not in its words.
 * @param {string} name
 * @param {unknown} error
 */
function messageOf(name, error) {
  const ours = error instanceof ReadError || (error instanceof Error && 'fileName' in error);
  const text = ours
    ? /** @type {Error} */ (error).message
    : 'konnte nicht gelesen werden (wurde sie seit der Wahl verändert?)';
  return text.startsWith(name + ':') || text.startsWith(name + ', Zeile')
    ? text
    : name + ': ' + text;
}

/**
 * @param {{throws: number, files: number}} left
 * @param {import('./pool_limits.js').Limits} limits
 */
function tooManyThrows(left, limits) {
  return (
    'mehr Würfe, als die Sammlung noch aufnehmen kann (' +
    String(left.throws) +
    '); sie hält höchstens ' +
    String(limits.poolThrows) +
    ' Würfe'
  );
}

/**
 * @param {{throws: number, files: number}} left
 * @param {string} name
 * @param {import('./pool_limits.js').Limits} limits
 */
function checkRoom(left, name, limits) {
  if (left.files <= 0) {
    throw refusal(
      name,
      0,
      'die Sammlung hält schon ' + String(limits.poolFiles) + ' Dateien, mehr nicht',
    );
  }
}

/**
 * @param {ThrowListReader} reader
 * @param {number} modified
 * @param {{throws: number, files: number}} left
 * @param {Reports} reports
 */
function finish(reader, modified, left, reports) {
  const list = reader.end();
  left.throws -= list.n;
  left.files -= 1;
  reports.file({...list, modified, blocks: blockCounts(list.sums)});
}

/**
 * @param {{name: string, blob: Blob, modified: number}} input
 * @param {{throws: number, files: number}} left
 * @param {Reports} reports
 * @param {import('./pool_limits.js').Limits} limits
 * @param {(done: number, name: string) => void} progress
 */
async function readPlain(input, left, reports, limits, progress) {
  const size = input.blob.size;
  if (size > limits.fileBytes) {
    throw new ReadError(
      'zu groß (' +
        byteSize(size) +
        '; eine Datei darf höchstens ' +
        byteSize(limits.fileBytes) +
        ' haben)',
    );
  }
  checkRoom(left, input.name, limits);
  const reader = new ThrowListReader(input.name, left.throws, tooManyThrows(left, limits));
  for (let at = 0; at < size; at += SLICE) {
    reader.push(await bytesOf(input.blob, at, Math.min(size, at + SLICE)));
    progress(at + SLICE, input.name);
  }
  finish(reader, input.modified, left, reports);
}

/**
 * @param {{name: string, blob: Blob, modified: number}} input
 * @param {{throws: number, files: number}} left
 * @param {Reports} reports
 * @param {import('./pool_limits.js').Limits} limits
 * @param {(done: number, name: string) => void} progress
 */
async function readArchive(input, left, reports, limits, progress) {
  const source =
    input.blob.size <= IN_MEMORY
      ? memorySource(await bytesOf(input.blob, 0, input.blob.size))
      : blobSource(input.blob);
  const {entries, skipped} = await readDirectory(source, limits);
  if (skipped.length) {
    reports.skipped(
      input.name,
      skipped.map((s) => s.name + ' (' + s.reason + ')'),
      'ausgelassen',
    );
  }
  let budget = limits.archiveBytes;
  const spent =
    'das Archiv entpackt mehr als ' +
    byteSize(limits.archiveBytes) +
    ', die Grenze eines Archivs; nicht weiter entpackt';
  for (let i = 0; i < entries.length; ++i) {
    const entry = entries[i];
    const name = input.name + ': ' + entry.name;
    if (budget <= 0) {
      reports.skipped(
        input.name,
        entries.slice(i).map((e) => e.name),
        spent,
      );
      return;
    }
    const fileLimit = Math.min(limits.fileBytes, budget);
    const tooLarge =
      fileLimit < limits.fileBytes
        ? spent
        : 'zu groß (eine Datei darf höchstens ' + byteSize(limits.fileBytes) + ' haben)';
    let inflated = 0;
    try {
      checkRoom(left, name, limits);
      const reader = new ThrowListReader(name, left.throws, tooManyThrows(left, limits));
      for await (const chunk of entryChunks(source, entry, fileLimit, tooLarge)) {
        inflated += chunk.length;
        reader.push(chunk);
        if (entry.size) progress(entry.local + entry.packed * (inflated / entry.size), name);
      }
      finish(reader, entry.modified, left, reports);
    } catch (error) {
      reports.refused(name, messageOf(name, error));
      // An entry refused at the archive's limit spent all of it.
      if (error instanceof Error && error.message === spent) inflated = budget;
    }
    budget -= inflated;
    progress(entry.local + entry.packed, name);
  }
}
