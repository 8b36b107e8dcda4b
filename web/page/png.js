// SPDX-License-Identifier: GPL-2.0-or-later
// Paletted PNG files from colour indices, for the page's "Bild speichern" and the build's
// icons. The caller brings the zlib compressor: the browser's CompressionStream('deflate') in
// the page (storedZlib where the browser has none), node's zlib in the build.
const crcTable = new Uint32Array(256);
for (let n = 0; n < 256; ++n) {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  crcTable[n] = c >>> 0;
}

/**
 * @param {string} type
 * @param {Uint8Array} data
 */
function chunk(type, data) {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
  out.set(data, 8);
  let crc = 0xffffffff;
  for (let j = 4; j < 8 + data.length; ++j) crc = crcTable[(crc ^ out[j]) & 0xff] ^ (crc >>> 8);
  view.setUint32(8 + data.length, (crc ^ 0xffffffff) >>> 0);
  return out;
}

// The PNG's bytes, as a promise. `indices`: width x height bytes, row by row; `palette`:
// three bytes (red, green, blue) per colour; `clearIndex`: the one see-through colour, or
// -1; `zlib(bytes)`: a promise of the bytes in zlib format.
/**
 * @param {number} width
 * @param {number} height
 * @param {Uint8Array} indices
 * @param {Uint8Array} palette
 * @param {number} clearIndex
 * @param {(bytes: Uint8Array) => Uint8Array | Promise<Uint8Array | ArrayBuffer>} zlib
 * @returns {Promise<Uint8Array>}
 */
export function encode(width, height, indices, palette, clearIndex, zlib) {
  const rows = new Uint8Array(height * (width + 1));
  for (let y = 0; y < height; ++y) {
    // Filter type 0: the row as it is.
    rows.set(indices.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
  }
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header[8] = 8; // bits per index
  header[9] = 3; // paletted
  return Promise.resolve(zlib(rows)).then(function (compressed) {
    const parts = [
      new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]),
      chunk('IHDR', header),
      chunk('PLTE', palette),
    ];
    if (clearIndex >= 0) {
      const alpha = new Uint8Array(clearIndex + 1).fill(255);
      alpha[clearIndex] = 0;
      parts.push(chunk('tRNS', alpha));
    }
    parts.push(chunk('IDAT', new Uint8Array(compressed)), chunk('IEND', new Uint8Array(0)));
    const size = parts.reduce(function (sum, part) {
      return sum + part.length;
    }, 0);
    const png = new Uint8Array(size);
    let at = 0;
    parts.forEach(function (part) {
      png.set(part, at);
      at += part.length;
    });
    return png;
  });
}

// The bytes in zlib format as stored blocks, uncompressed: larger files, but any browser
// writes them.
/**
 * @param {Uint8Array} bytes
 */
export function storedZlib(bytes) {
  const blocks = Math.max(1, Math.ceil(bytes.length / 65535));
  const out = new Uint8Array(2 + 5 * blocks + bytes.length + 4);
  out[0] = 0x78; // deflate, 32 KiB window
  out[1] = 0x01; // no dictionary; the header's check bits
  let at = 2;
  for (let b = 0; b < blocks; ++b) {
    const start = b * 65535;
    const length = Math.min(65535, bytes.length - start);
    out[at] = b === blocks - 1 ? 1 : 0; // the last block's flag, type 0: stored
    out[at + 1] = length & 0xff;
    out[at + 2] = length >>> 8;
    out[at + 3] = ~length & 0xff;
    out[at + 4] = (~length >>> 8) & 0xff;
    out.set(bytes.subarray(start, start + length), at + 5);
    at += 5 + length;
  }
  let low = 1;
  let high = 0;
  for (let i = 0; i < bytes.length; ++i) {
    low = (low + bytes[i]) % 65521;
    high = (high + low) % 65521;
  }
  new DataView(out.buffer).setUint32(at, ((high << 16) | low) >>> 0); // Adler-32
  return out;
}
