// SPDX-License-Identifier: GPL-2.0-or-later
// The picture's colours for paper: the black ground white, every other colour dark enough to
// read on white, its hue kept, and no two colours of the palette made one.
import assert from 'node:assert/strict';
import test from 'node:test';

import {paperPalette, rgbaOf} from '../../web/lesson/paper_colours.js';

// The sixteen colours of the program's screen, as its palette holds them.
const screen = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
  0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const bytes = Uint8Array.from(screen.flatMap((c) => [c >> 16, (c >> 8) & 255, c & 255]));
const linear = (v) => (v / 255 <= 0.04045 ? v / 255 / 12.92 : ((v / 255 + 0.055) / 1.055) ** 2.4);
const luminance = (p, i) =>
  0.2126 * linear(p[3 * i]) + 0.7152 * linear(p[3 * i + 1]) + 0.0722 * linear(p[3 * i + 2]);
const hue = (p, i) => {
  const [r, g, b] = [p[3 * i], p[3 * i + 1], p[3 * i + 2]];
  return r === g && g === b ? 'grey' : [r, g, b].indexOf(Math.max(r, g, b));
};

test('black ground becomes white, the rest dark with its hue, each colour its own', () => {
  const paper = paperPalette(bytes);
  assert.deepEqual(Array.from(paper.slice(0, 3)), [255, 255, 255]);
  for (let i = 1; i < 16; ++i) {
    // The contrast on white that text needs, 4.5 : 1.
    assert.ok(1.05 / (luminance(paper, i) + 0.05) >= 4.5, `colour ${i} too light on paper`);
    assert.equal(hue(paper, i), hue(bytes, i), `colour ${i} changed its hue`);
  }
  // Each colour its own, so that the printed picture keeps every colour index apart.
  const distinct = new Set(
    Array.from({length: 16}, (_, i) => paper.slice(3 * i, 3 * i + 3).join()),
  );
  assert.equal(distinct.size, 16);
  assert.deepEqual(Array.from(rgbaOf(Uint8Array.of(0, 15), paper)), [
    255,
    255,
    255,
    255,
    ...paper.slice(45, 48),
    255,
  ]);
});
