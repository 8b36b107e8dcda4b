// SPDX-License-Identifier: GPL-2.0-or-later
// The files of a .zip archive, as learning platforms hand in a class's submissions, read from
// a file without loading it whole: the central directory first, then each entry as a stream
// of its bytes, stored or inflated, checked against its CRC-32 and stopped at its declared
// size, at the limit of one file and at what is left of the archive's limit, so that an
// archive that declares little and inflates to gigabytes is stopped after a few bytes.
// Names are kept plain: "./x.csv" and "../x.csv" become "x.csv", and the extra files that
// archivers and desktops add (macOS's "__MACOSX" folder, hidden files) are left out by name.
import {ReadError, sourcePieces, inflatedStream, limitedChunks} from './inflate_limited.js';
import {byteSize} from './format.js';
import {LIMITS} from './pool_limits.js';

const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const STORED = 0;
const DEFLATED = 8;
// The end record is within its own 22 bytes and a comment of at most 65535.
const END_SEARCH = 22 + 65535;

/**
 * @typedef {object} ZipEntry
 * @property {string} name  the plain name, without "./", "../" or a leading "/"
 * @property {string} stored  the name as the archive has it
 * @property {number} flags
 * @property {number} method
 * @property {number} crc
 * @property {number} packed
 * @property {number} size  as declared
 * @property {number} local  where its local header is
 * @property {number} modified  its DOS date and time, as one number
 */

/** @param {Uint8Array} bytes */
export function isZip(bytes) {
  return (
    bytes.length >= 4 &&
    bytes[0] === 0x50 &&
    bytes[1] === 0x4b &&
    (bytes[2] === 3 || bytes[2] === 5) &&
    (bytes[3] === 4 || bytes[3] === 6)
  );
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

/**
 * The CRC-32 carried on over more bytes: start with 0.
 * @param {number} crc
 * @param {Uint8Array} bytes
 */
export function crc32(crc, bytes) {
  let c = ~crc;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

/**
 * The plain name of an entry, or '' for a folder.
 * @param {string} stored
 */
export function plainName(stored) {
  return stored
    .split(/[/\\]/)
    .filter((part) => part !== '' && part !== '.' && part !== '..')
    .join('/');
}

/**
 * Why an entry is no submission, or ''.
 * @param {string} name  its plain name
 */
function extraFile(name) {
  const parts = name.split('/');
  if (parts[0] === '__MACOSX') return 'Zusatzdaten von macOS';
  const last = parts[parts.length - 1];
  if (last.startsWith('.')) return 'versteckte Datei';
  if (/^(thumbs\.db|desktop\.ini)$/i.test(last)) return 'Zusatzdatei von Windows';
  return '';
}

/**
 * The archive's entries, from its central directory: the files to read, and those left out
 * with the reason. Fails with a ReadError when the archive cannot be read.
 * @param {import('./inflate_limited.js').Source} source
 * @param {Pick<import('./pool_limits.js').Limits, 'archiveEntries'>} [limits]
 * @returns {Promise<{entries: ZipEntry[], skipped: {name: string, reason: string}[]}>}
 */
export async function readDirectory(source, limits = LIMITS) {
  const tailStart = Math.max(0, source.size - END_SEARCH);
  const tail = await source.bytes(tailStart, source.size);
  const tailView = new DataView(tail.buffer, tail.byteOffset, tail.byteLength);
  let end = -1;
  for (let at = tail.length - 22; at >= 0; --at) {
    if (tailView.getUint32(at, true) === END_OF_DIRECTORY) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new ReadError('keine vollständige ZIP-Datei');
  const count = tailView.getUint16(end + 10, true);
  const directorySize = tailView.getUint32(end + 12, true);
  const offset = tailView.getUint32(end + 16, true);
  if (offset === 0xffffffff || count === 0xffff)
    throw new ReadError('ZIP64-Archive werden nicht gelesen');
  if (count > limits.archiveEntries) {
    throw new ReadError(
      String(count) +
        ' Einträge, mehr als die ' +
        String(limits.archiveEntries) +
        ', die ein Archiv haben darf',
    );
  }
  if (offset + directorySize > tailStart + end)
    throw new ReadError('das Inhaltsverzeichnis ist beschädigt');
  const directory = await source.bytes(offset, offset + directorySize);
  const view = new DataView(directory.buffer, directory.byteOffset, directory.byteLength);
  const names = new TextDecoder('utf-8');
  /** @type {ZipEntry[]} */
  const entries = [];
  const skipped = [];
  let at = 0;
  for (let i = 0; i < count; ++i) {
    if (at + 46 > directory.length || view.getUint32(at, true) !== DIRECTORY_ENTRY) {
      throw new ReadError('das Inhaltsverzeichnis ist beschädigt');
    }
    const nameLength = view.getUint16(at + 28, true);
    const extraLength = view.getUint16(at + 30, true);
    const commentLength = view.getUint16(at + 32, true);
    if (at + 46 + nameLength > directory.length)
      throw new ReadError('das Inhaltsverzeichnis ist beschädigt');
    const stored = names.decode(directory.subarray(at + 46, at + 46 + nameLength));
    const entry = {
      name: plainName(stored),
      stored,
      flags: view.getUint16(at + 8, true),
      method: view.getUint16(at + 10, true),
      modified: view.getUint32(at + 12, true),
      crc: view.getUint32(at + 16, true),
      packed: view.getUint32(at + 20, true),
      size: view.getUint32(at + 24, true),
      local: view.getUint32(at + 42, true),
    };
    at += 46 + nameLength + extraLength + commentLength;
    // Folders hold nothing of their own.
    if (stored.endsWith('/') || stored.endsWith('\\') || entry.name === '') continue;
    const extra = extraFile(entry.name);
    if (extra) skipped.push({name: stored, reason: extra});
    else entries.push(entry);
  }
  return {entries, skipped};
}

/**
 * An entry's bytes as they come out, stopped at `limit` (with the reason `tooLarge`) and at
 * its declared size, and checked against its CRC-32 at the end. Failures are ReadErrors.
 * @param {import('./inflate_limited.js').Source} source
 * @param {ZipEntry} entry
 * @param {number} limit
 * @param {string} tooLarge
 * @returns {AsyncGenerator<Uint8Array>}
 */
export async function* entryChunks(source, entry, limit, tooLarge) {
  if (entry.flags & 1) throw new ReadError('verschlüsselt');
  if (entry.method !== STORED && entry.method !== DEFLATED) {
    throw new ReadError('mit einem unbekannten Verfahren gepackt');
  }
  if (entry.size > limit) throw new ReadError(tooLarge);
  const header = await source.bytes(entry.local, entry.local + 30);
  const view = new DataView(header.buffer, header.byteOffset, header.byteLength);
  if (header.length < 30 || view.getUint32(0, true) !== LOCAL_HEADER)
    throw new ReadError('beschädigt');
  const start = entry.local + 30 + view.getUint16(26, true) + view.getUint16(28, true);
  const end = start + entry.packed;
  if (end > source.size) throw new ReadError('unvollständig');
  const stream =
    entry.method === STORED ? sourcePieces(source, start, end) : inflatedStream(source, start, end);
  // More than it declares: stopped there, whatever the limit would still allow.
  const tooMuch = entry.size < limit;
  const most = tooMuch ? entry.size : limit;
  const reason = tooMuch
    ? 'entpackt größer als die ' +
      byteSize(entry.size) +
      ', die das ' +
      'Archiv angibt; beim Entpacken angehalten (eine ZIP-Bombe?)'
    : tooLarge;
  let crc = 0;
  let size = 0;
  for await (const chunk of limitedChunks(stream, most, reason)) {
    crc = crc32(crc, chunk);
    size += chunk.length;
    yield chunk;
  }
  if (size !== entry.size || crc !== entry.crc) throw new ReadError('beschädigt');
}
