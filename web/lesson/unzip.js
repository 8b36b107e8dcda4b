// SPDX-License-Identifier: GPL-2.0-or-later
// The files of a .zip archive, as learning platforms hand in a class's submissions: read from
// its central directory, stored or deflated (inflated by the browser's DecompressionStream),
// each checked against its CRC-32. Folders and the hidden files some archivers add are left
// out.
const END_OF_DIRECTORY = 0x06054b50;
const DIRECTORY_ENTRY = 0x02014b50;
const LOCAL_HEADER = 0x04034b50;
const STORED = 0;
const DEFLATED = 8;
// The largest file taken out of an archive: far above any class's throws.
const LARGEST = 64 * 1024 * 1024;

/**
 * @param {Uint8Array} bytes
 */
export function isZip(bytes) {
  return (
    bytes.length >= 4 &&
    bytes[0] === 0x50 &&
    bytes[1] === 0x4b &&
    (bytes[2] === 3 || bytes[2] === 5) &&
    (bytes[3] === 4 || bytes[3] === 6)
  );
}

const CRC_TABLE = (function () {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

/**
 * @param {Uint8Array} bytes
 */
export function crc32(bytes) {
  let crc = 0xffffffff;
  for (let i = 0; i < bytes.length; ++i) crc = CRC_TABLE[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

/**
 * @param {string} archive
 * @param {string} what
 */
function fail(archive, what) {
  return new Error(archive + ': ' + what);
}

// Names are UTF-8 when the entry says so, else code page 437; only ASCII is read the same in
// both, and names outside it are rare enough to be read as UTF-8 where that fits.
/**
 * @param {Uint8Array} bytes
 */
function nameOf(bytes) {
  return new TextDecoder('utf-8').decode(bytes);
}

// Whether this engine inflates raw deflate data (older engines, Node 18 among them, know only
// the zlib and gzip forms).
export function canInflateRaw() {
  if (typeof DecompressionStream === 'undefined') return false;
  try {
    new DecompressionStream('deflate-raw');
    return true;
  } catch (error) {
    return false;
  }
}

/**
 * @param {Uint8Array} data
 * @returns {Promise<Uint8Array>}
 */
function inflate(data) {
  if (!canInflateRaw()) {
    return Promise.reject(
      new Error(
        'dieser Browser kann gepackte ZIP-Dateien nicht entpacken; bitte die CSV-Dateien einzeln auswählen',
      ),
    );
  }
  const stream = new Blob([/** @type {BlobPart} */ (data)])
    .stream()
    .pipeThrough(new DecompressionStream('deflate-raw'));
  return new Response(stream).arrayBuffer().then(function (buffer) {
    return new Uint8Array(buffer);
  });
}

/**
 * @param {string} name
 */
function hidden(name) {
  return name.split('/').some(function (part) {
    return part === '__MACOSX' || part.charAt(0) === '.';
  });
}

// The archive's files: a promise of [{name, bytes}] or, for a file that cannot be taken out,
// {name, error}; the promise fails when the archive itself cannot be read.
/**
 * @param {string} archive
 * @param {Uint8Array} bytes
 * @returns {Promise<{name: string, bytes?: Uint8Array, error?: string}[]>}
 */
export function readZip(archive, bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = bytes.length - 22; at >= 0 && at >= bytes.length - 22 - 65535; --at) {
    if (view.getUint32(at, true) === END_OF_DIRECTORY) {
      end = at;
      break;
    }
  }
  if (end < 0) return Promise.reject(fail(archive, 'keine vollständige ZIP-Datei'));
  const entries = view.getUint16(end + 10, true);
  let offset = view.getUint32(end + 16, true);
  if (offset === 0xffffffff || entries === 0xffff) {
    return Promise.reject(fail(archive, 'ZIP64-Archive werden nicht gelesen'));
  }
  const files = [];
  for (let i = 0; i < entries; ++i) {
    if (offset + 46 > bytes.length || view.getUint32(offset, true) !== DIRECTORY_ENTRY) {
      return Promise.reject(fail(archive, 'das Inhaltsverzeichnis ist beschädigt'));
    }
    const flags = view.getUint16(offset + 8, true);
    const method = view.getUint16(offset + 10, true);
    const crc = view.getUint32(offset + 16, true);
    const packed = view.getUint32(offset + 20, true);
    const size = view.getUint32(offset + 24, true);
    const nameLength = view.getUint16(offset + 28, true);
    const extraLength = view.getUint16(offset + 30, true);
    const commentLength = view.getUint16(offset + 32, true);
    const local = view.getUint32(offset + 42, true);
    const name = nameOf(bytes.subarray(offset + 46, offset + 46 + nameLength));
    offset += 46 + nameLength + extraLength + commentLength;
    if (name.endsWith('/') || hidden(name)) continue;
    files.push({
      name: name,
      flags: flags,
      method: method,
      crc: crc,
      packed: packed,
      size: size,
      local: local,
    });
  }
  return Promise.all(
    files.map(function (file) {
      return extract(bytes, view, file).then(
        function (data) {
          return {name: file.name, bytes: data};
        },
        function (error) {
          return {name: file.name, error: error.message};
        },
      );
    }),
  );
}

/**
 * @param {Uint8Array} bytes
 * @param {DataView} view
 * @param {{name: string, flags: number, method: number, crc: number, packed: number, size: number, local: number}} file
 * @returns {Promise<Uint8Array>}
 */
function extract(bytes, view, file) {
  if (file.flags & 1) return Promise.reject(new Error('verschlüsselt'));
  if (file.size > LARGEST || file.packed === 0xffffffff) {
    return Promise.reject(new Error('zu groß'));
  }
  const at = file.local;
  if (at + 30 > bytes.length || view.getUint32(at, true) !== LOCAL_HEADER) {
    return Promise.reject(new Error('beschädigt'));
  }
  const start = at + 30 + view.getUint16(at + 26, true) + view.getUint16(at + 28, true);
  if (start + file.packed > bytes.length) return Promise.reject(new Error('unvollständig'));
  const data = bytes.subarray(start, start + file.packed);
  const unpacked =
    file.method === STORED
      ? Promise.resolve(data)
      : file.method === DEFLATED
        ? inflate(data)
        : Promise.reject(new Error('mit einem unbekannten Verfahren gepackt'));
  return unpacked.then(function (out) {
    if (out.length !== file.size || crc32(out) !== file.crc) throw new Error('beschädigt');
    return out;
  });
}
