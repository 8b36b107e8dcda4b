// SPDX-License-Identifier: GPL-2.0-or-later
// The program's data merged into one segment: the same memory at the start, every other
// section untouched, and modules it cannot merge safely left as they are.
//   node --test wasm_data.test.mjs
import assert from 'node:assert/strict';
import test from 'node:test';
import {mergeDataSegments} from '../../web/build/wasm_data.js';

const kHeader = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];

/** @param {number} value */
function leb(value) {
  const out = [];
  do {
    let byte = value & 0x7f;
    value >>>= 7;
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return out;
}

/**
 * A module with one page of memory, exported as "memory", a function exported as "f" (so that a
 * section after the data one is kept too: the name section), and the given data segments.
 * @param {number[][]} segments  each segment's bytes as they go into the section
 */
function module(segments) {
  const section = (/** @type {number} */ id, /** @type {number[]} */ body) => [
    id,
    ...leb(body.length),
    ...body,
  ];
  const types = section(1, [1, 0x60, 0, 1, 0x7f]);
  const functions = section(3, [1, 0]);
  const memory = section(5, [1, 0, 1]);
  const exports = section(7, [2, 6, ...Buffer.from('memory'), 2, 0, 1, ...Buffer.from('f'), 0, 0]);
  const code = section(10, [1, 4, 0, 0x41, 42, 0x0b]);
  const data = section(11, [segments.length, ...segments.flat()]);
  const name = section(0, [4, ...Buffer.from('name'), 1, 4, 1, 0, 1, 0x66]);
  return new Uint8Array([
    ...kHeader,
    ...types,
    ...functions,
    ...memory,
    ...exports,
    ...code,
    ...data,
    ...name,
  ]);
}

/**
 * An active segment of memory 0 at a constant offset below 64.
 * @param {number} offset
 * @param {number[]} bytes
 */
const active = (offset, bytes) => [0, 0x41, offset, 0x0b, bytes.length, ...bytes];

/** @param {Uint8Array} bytes */
async function memoryOf(bytes) {
  const {instance} = await WebAssembly.instantiate(bytes);
  const memory = /** @type {WebAssembly.Memory} */ (instance.exports.memory);
  return new Uint8Array(memory.buffer);
}

test('segments with gaps become one, holding the same memory', async () => {
  const original = module([active(40, [7, 8]), active(3, [1, 2, 3]), active(10, [0xff])]);
  const merged = mergeDataSegments(original);
  assert.ok(WebAssembly.validate(merged));
  assert.ok(merged.length !== original.length);
  assert.deepEqual(await memoryOf(merged), await memoryOf(original));
  const {instance} = await WebAssembly.instantiate(merged);
  assert.equal(/** @type {() => number} */ (instance.exports.f)(), 42);
  // Merged once, a module stays as it is.
  assert.deepEqual(mergeDataSegments(merged), merged);
});

test('modules it cannot merge safely stay as they are', () => {
  const passive = module([active(3, [1]), [1, 2, 9, 9]]);
  const overlapping = module([active(3, [1, 2, 3]), active(4, [5])]);
  const one = module([active(3, [1, 2, 3])]);
  for (const original of [passive, overlapping, one]) {
    assert.ok(WebAssembly.validate(original));
    assert.equal(mergeDataSegments(original), original);
  }
});
