// SPDX-License-Identifier: GPL-2.0-or-later
// A text as the modules of a QR code (the library's encoder, error correction level M: a
// code on a phone's screen, read by a camera across a desk), and as an SVG path of its dark
// modules. No page.
import qrcode from 'qrcode-generator';

/**
 * @param {string} text
 * @returns {{size: number, dark: (x: number, y: number) => boolean}}
 */
export function qrModules(text) {
  const code = qrcode(0, 'M');
  code.addData(text, 'Byte');
  code.make();
  const size = code.getModuleCount();
  return {size, dark: (x, y) => code.isDark(y, x)};
}

/**
 * The dark modules as one path in units of modules, with a quiet zone of `margin` modules.
 * @param {string} text
 * @param {number} [margin]
 */
export function qrPath(text, margin = 4) {
  const {size, dark} = qrModules(text);
  const parts = [];
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      if (dark(x, y)) parts.push('M' + (x + margin) + ' ' + (y + margin) + 'h1v1h-1z');
    }
  }
  return {side: size + 2 * margin, path: parts.join('')};
}
