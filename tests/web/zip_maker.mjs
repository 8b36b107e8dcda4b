// SPDX-License-Identifier: GPL-2.0-or-later
// .zip archives made byte by byte for the tests, with what zip(1) never writes: names such as
// "../x.csv", sizes that lie, more entries than the page reads, and deflate data that
// inflates to gigabytes from a megabyte.
import zlib from 'node:zlib';

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

export function crc32(bytes, crc = 0) {
  let c = ~crc;
  for (let i = 0; i < bytes.length; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return ~c >>> 0;
}

// Raw deflate data of `megabytes` MB of zeros, about 1 kB per MB: one sync-flushed block of a
// megabyte repeated, then a final empty block. (No CRC: a reader must stop long before one.)
export function zeroBomb(megabytes) {
  const zeros = Buffer.alloc(1024 * 1024);
  const block = zlib.deflateRawSync(zeros, {finishFlush: zlib.constants.Z_SYNC_FLUSH, level: 9});
  const end = zlib.deflateRawSync(Buffer.alloc(0));
  return {
    data: Buffer.concat([...new Array(megabytes).fill(block), end]),
    crc: 0,
    size: megabytes * zeros.length,
  };
}

// entries: [{name, data (text or bytes), deflate?, size?, crc?, packed? (raw deflate data)}]
// `size` and `crc` override what the entry declares; `count` the directory's entry count.
export function makeZip(entries, {count} = {}) {
  const locals = [];
  const directory = [];
  let offset = 0;
  for (const entry of entries) {
    const name = Buffer.from(entry.name, 'utf8');
    const raw = entry.packed ? null : Buffer.from(entry.data);
    const packed = entry.packed || (entry.deflate ? zlib.deflateRawSync(raw) : raw);
    const size = entry.size ?? raw.length;
    const crc = entry.crc ?? crc32(raw);
    const method = entry.packed || entry.deflate ? 8 : 0;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(0x800, 6);
    local.writeUInt16LE(method, 8);
    local.writeUInt32LE(entry.modified ?? 0x5a210000, 10);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(packed.length, 18);
    local.writeUInt32LE(size, 22);
    local.writeUInt16LE(name.length, 26);
    locals.push(local, name, packed);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x800, 8);
    central.writeUInt16LE(method, 10);
    central.writeUInt32LE(entry.modified ?? 0x5a210000, 12);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(packed.length, 20);
    central.writeUInt32LE(size, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offset, 42);
    directory.push(central, name);
    offset += 30 + name.length + packed.length;
  }
  const dir = Buffer.concat(directory);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(count ?? entries.length, 8);
  end.writeUInt16LE(count ?? entries.length, 10);
  end.writeUInt32LE(dir.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, dir, end]);
}

// A throw list in the page's CSV: `n` throws of session 1 from `random` (a function giving
// numbers in [0, 1)), CRLF or LF, with the byte order mark the page writes.
export function pageCsv(n, random, {lineEnd = '\r\n', source} = {}) {
  const lines = ['Sitzung;Wurf;Würfel 1;Würfel 2;Summe' + (source ? ';Zufall' : '')];
  for (let i = 1; i <= n; ++i) {
    const a = 1 + Math.floor(random() * 6);
    const b = 1 + Math.floor(random() * 6);
    lines.push(`1;${i};${a};${b};${a + b}` + (source ? ';' + source : ''));
  }
  return '\uFEFF' + lines.join(lineEnd) + lineEnd;
}

// A small seeded generator, so that a failing case can be run again.
export function seeded(seed) {
  let s = seed >>> 0;
  return () => {
    s = (Math.imul(s ^ (s >>> 15), 0x2c1b3c6d) + 0x6d2b79f5) >>> 0;
    s ^= s >>> 12;
    return (s >>> 0) / 4294967296;
  };
}
