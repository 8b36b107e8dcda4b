// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures for the browser tests: the replay tool's, the page's canvas as colour indices,
// and PNG files decoded to indices and palette.
import {execFileSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const W = 640;
export const H = 480;

// The replay's outputs for a key script: {raw, throws, png} as buffers (throws as text).
export function replay(tool, workDir, keys, extra = []) {
  // Named by a hash: a script of thousands of keys makes no file name.
  const hash = crypto
    .createHash('sha256')
    .update(JSON.stringify([keys, extra]))
    .digest('hex');
  const base = path.join(workDir, `replay-${hash.slice(0, 24)}`);
  fs.writeFileSync(`${base}.keys`, keys);
  execFileSync(tool, [
    '--keys-file',
    `${base}.keys`,
    ...extra,
    '--raw',
    `${base}.raw`,
    '--throws',
    `${base}.txt`,
    '--png',
    `${base}.png`,
  ]);
  return {
    raw: fs.readFileSync(`${base}.raw`),
    throws: fs.readFileSync(`${base}.txt`, 'utf8'),
    png: fs.readFileSync(`${base}.png`),
  };
}

// The canvas as colour indices (255 for a colour outside the palette).
export async function readCanvas(page, id = 'screen') {
  const base64 = await page.evaluate((canvasId) => {
    const canvas = document.getElementById(canvasId);
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const palette = [
      0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
      0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
    ];
    const index = new Map(palette.map((rgb, i) => [rgb, i]));
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      const found = data[i + 3] === 255 ? index.get(rgb) : undefined;
      text += String.fromCharCode(found === undefined ? 255 : found);
    }
    return btoa(text);
  }, id);
  return Buffer.from(base64, 'base64');
}

export function differences(actual, expected, region = () => true) {
  let count = 0;
  let first = null;
  for (let y = 0; y < H; ++y) {
    for (let x = 0; x < W; ++x) {
      if (!region(x, y)) continue;
      const i = y * W + x;
      if (actual[i] !== expected[i]) {
        ++count;
        if (!first) first = `(${x}, ${y}) shows ${actual[i]}, expected ${expected[i]}`;
      }
    }
  }
  return {count, first};
}

// Polls the canvas until `region` matches, or fails with the last difference.
export async function waitForPicture(page, expected, what, region = () => true, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let result;
  for (;;) {
    result = differences(await readCanvas(page), expected, region);
    if (result.count === 0) return;
    if (Date.now() > end) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what}: ${result.count} pixels differ, first ${result.first}`);
}

// A paletted 8-bit PNG as {width, height, indices, palette}; any filter types.
export function decodePalettedPng(png) {
  if (png.subarray(0, 8).toString('hex') !== '89504e470d0a1a0a') throw new Error('not a PNG');
  let at = 8;
  let header = null;
  let palette = null;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (
      zlib.crc32 &&
      zlib.crc32(png.subarray(at + 4, at + 8 + length)) !== png.readUInt32BE(at + 8 + length)
    ) {
      throw new Error(`${type}: bad CRC`);
    }
    if (type === 'IHDR') header = body;
    if (type === 'PLTE') palette = Buffer.from(body);
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  if (header[8] !== 8 || header[9] !== 3) throw new Error('not an 8-bit paletted PNG');
  const rows = zlib.inflateSync(Buffer.concat(data));
  const indices = Buffer.alloc(width * height);
  for (let y = 0; y < height; ++y) {
    const filter = rows[y * (width + 1)];
    for (let x = 0; x < width; ++x) {
      const left = x > 0 ? indices[y * width + x - 1] : 0;
      const up = y > 0 ? indices[(y - 1) * width + x] : 0;
      const corner = x > 0 && y > 0 ? indices[(y - 1) * width + x - 1] : 0;
      const p = left + up - corner;
      const nearest =
        Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - corner)
          ? left
          : Math.abs(p - up) <= Math.abs(p - corner)
            ? up
            : corner;
      const predictor = [0, left, up, (left + up) >> 1, nearest][filter];
      indices[y * width + x] = (rows[y * (width + 1) + 1 + x] + predictor) & 0xff;
    }
  }
  return {width, height, indices, palette};
}
