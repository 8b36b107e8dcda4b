// SPDX-License-Identifier: GPL-2.0-or-later
// Turns the colour indices written by augensumme-web-icon into the page's icon PNGs:
//   node make_icons.cjs DIR SIZE...
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const AugensummePng = require('./png.js');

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
})().catch((error) => {
  console.error(`make_icons: ${error.message}`);
  process.exit(1);
});
