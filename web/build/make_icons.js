// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the colour indices written by augensumme-web-icon into the page's icon PNGs, and the
// largest also into a maskable one (icon-maskable-SIZE.png): the icon at 5/8 of its size in the
// middle of an opaque black square, within the circle a launcher may cut out of it.
//   node make_icons.js DIR SIZE...
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import * as AugensummePng from '../page/png.js';

const [dir, ...sizes] = process.argv.slice(2);
const palette = fs.readFileSync(path.join(dir, 'icon.palette'));
const clearIndex = palette.length / 3 - 1;
(async () => {
  for (const size of sizes.map(Number)) {
    const indices = fs.readFileSync(path.join(dir, `icon-${size}.indices`));
    const png = await AugensummePng.encode(size, size, indices, palette, clearIndex,
                                           (bytes) => zlib.deflateSync(bytes, {level: 9}));
    fs.writeFileSync(path.join(dir, `icon-${size}.png`), png);
  }
  const size = Math.max(...sizes.map(Number));
  const indices = fs.readFileSync(path.join(dir, `icon-${size}.indices`));
  const inner = (size * 5) / 8;
  const margin = (size - inner) / 2;
  const masked = new Uint8Array(size * size);  // index 0: black
  for (let y = 0; y < inner; ++y) {
    for (let x = 0; x < inner; ++x) {
      const from = indices[Math.floor((y * 8) / 5) * size + Math.floor((x * 8) / 5)];
      if (from !== clearIndex) masked[(y + margin) * size + x + margin] = from;
    }
  }
  const png = await AugensummePng.encode(size, size, masked, palette, -1,
                                         (bytes) => zlib.deflateSync(bytes, {level: 9}));
  fs.writeFileSync(path.join(dir, `icon-maskable-${size}.png`), png);
})().catch((error) => {
  console.error(`make_icons: ${error.message}`);
  process.exit(1);
});
