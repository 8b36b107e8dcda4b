// SPDX-License-Identifier: GPL-2.0-or-later
// The program's data in one segment. The optimiser of the link step leaves the data of
// augensumme.wasm in about 1,200 active segments, the zeros between them left out (the memory
// starts zeroed): each segment's header costs more bytes gzipped than the zeros it saves. One
// segment from the first byte of the data to its last, the gaps written as the zeros they
// are, holds the same memory at the start and downloads about 3.5 KB smaller.

/**
 * @param {Uint8Array} bytes
 * @param {number} at
 * @returns {[number, number]} the unsigned LEB128 number at `at` and the offset after it
 */
function readUnsigned(bytes, at) {
  let value = 0;
  let scale = 1;
  for (;;) {
    const byte = bytes[at++];
    if (byte === undefined) throw new Error('the module ends inside a number');
    value += (byte & 0x7f) * scale;
    scale *= 128;
    if (byte < 0x80) return [value, at];
  }
}

/** @param {number} value */
function unsigned(value) {
  const out = [];
  do {
    let byte = value % 128;
    value = Math.floor(value / 128);
    if (value > 0) byte |= 0x80;
    out.push(byte);
  } while (value > 0);
  return out;
}

/**
 * The signed LEB128 encoding of a memory offset below 2^31, as i32.const takes it.
 * @param {number} value
 */
function signed(value) {
  const out = unsigned(value);
  // A set sign bit in the last byte would read as a negative number: one more byte.
  if (out[out.length - 1] & 0x40) {
    out[out.length - 1] |= 0x80;
    out.push(0);
  }
  return out;
}

const kDataSection = 11;
const kDataCountSection = 12;
const kI32Const = 0x41;
const kEnd = 0x0b;

/**
 * The module with its active segments of memory 0 merged into one, or the module as it was
 * when its data section holds anything else (a passive segment, an offset that is no
 * constant): then it is left as the linker wrote it.
 * @param {Uint8Array} module
 * @returns {Uint8Array}
 */
export function mergeDataSegments(module) {
  let at = 8;  // after the magic number and the version
  while (at < module.length) {
    const sectionStart = at;
    const id = module[at++];
    const [size, bodyStart] = readUnsigned(module, at);
    const bodyEnd = bodyStart + size;
    // A data count section (bulk memory) would have to change with the count: keep it all.
    if (id === kDataCountSection) return module;
    if (id !== kDataSection) {
      at = bodyEnd;
      continue;
    }
    const [count, first] = readUnsigned(module, bodyStart);
    /** @type {{offset: number, bytes: Uint8Array}[]} */
    const segments = [];
    let p = first;
    for (let i = 0; i < count; i++) {
      const [flags, afterFlags] = readUnsigned(module, p);
      if (flags !== 0 || module[afterFlags] !== kI32Const) return module;
      const [offset, afterOffset] = readUnsigned(module, afterFlags + 1);
      // Offsets of the static data are small: one of 2^31 or more would read as negative.
      if (module[afterOffset] !== kEnd || offset >= 2 ** 31 || module[afterOffset - 1] & 0x40) {
        return module;
      }
      const [length, data] = readUnsigned(module, afterOffset + 1);
      segments.push({offset, bytes: module.subarray(data, data + length)});
      p = data + length;
    }
    if (p !== bodyEnd) throw new Error('the data section does not end with its last segment');
    if (segments.length < 2) return module;
    segments.sort((a, b) => a.offset - b.offset);
    const low = segments[0].offset;
    const high = Math.max(...segments.map((s) => s.offset + s.bytes.length));
    const memory = new Uint8Array(high - low);
    let end = low;
    for (const s of segments) {
      if (s.offset < end) return module;  // overlapping segments: the later one wins; keep them
      memory.set(s.bytes, s.offset - low);
      end = s.offset + s.bytes.length;
    }
    const header = [1, 0, kI32Const, ...signed(low), kEnd, ...unsigned(memory.length)];
    const body = new Uint8Array(header.length + memory.length);
    body.set(header);
    body.set(memory, header.length);
    const sectionHeader = [kDataSection, ...unsigned(body.length)];
    const out = new Uint8Array(sectionStart + sectionHeader.length + body.length +
                               (module.length - bodyEnd));
    out.set(module.subarray(0, sectionStart));
    out.set(sectionHeader, sectionStart);
    out.set(body, sectionStart + sectionHeader.length);
    out.set(module.subarray(bodyEnd), sectionStart + sectionHeader.length + body.length);
    return out;
  }
  return module;
}
