// SPDX-License-Identifier: GPL-2.0-or-later
// The program's picture for paper: its black ground white, and every other colour of its
// palette turned dark with its hue kept (its lightness mirrored, no lighter than a mid tone,
// and darker still where the eye sees it lighter), so that the print is dark on white, saves
// toner and stays readable. No page.

// The darkest a colour may stay on paper: lighter ones are hard to read on white.
export const LIGHTEST = 0.42;
// Relative luminance (sRGB) with a contrast of 4.5 : 1 on white.
const MOST_LUMINANCE = 1.05 / 4.5 - 0.05;
/** @param {number} v */
function linear(v) {
  return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4);
}
/** @param {number[]} rgb */
function luminance(rgb) {
  return 0.2126 * linear(rgb[0]) + 0.7152 * linear(rgb[1]) + 0.0722 * linear(rgb[2]);
}

/** @param {number} r @param {number} g @param {number} b @returns {number[]} */
function toHsl(r, g, b) {
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const l = (max + min) / 2;
  if (max === min) return [0, 0, l];
  const d = max - min;
  const s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
  const h =
    max === r ? (g - b) / d + (g < b ? 6 : 0) : max === g ? (b - r) / d + 2 : (r - g) / d + 4;
  return [h / 6, s, l];
}
/** @param {number} p @param {number} q @param {number} t */
function channel(p, q, t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}
/** @param {number} h @param {number} s @param {number} l @returns {number[]} */
function fromHsl(h, s, l) {
  if (s === 0) return [l, l, l];
  const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  const p = 2 * l - q;
  return [channel(p, q, h + 1 / 3), channel(p, q, h), channel(p, q, h - 1 / 3)];
}

// palette: 16 colours as 48 bytes R, G, B; the palette for paper, as 48 bytes.
/** @param {Uint8Array} palette */
export function paperPalette(palette) {
  const out = new Uint8Array(palette.length);
  for (let i = 0; i + 2 < palette.length; i += 3) {
    const r = palette[i] / 255;
    const g = palette[i + 1] / 255;
    const b = palette[i + 2] / 255;
    let rgb;
    if (r + g + b === 0) {
      rgb = [1, 1, 1]; // the ground
    } else {
      const hsl = toHsl(r, g, b);
      rgb = fromHsl(hsl[0], hsl[1], Math.min(1 - hsl[2], LIGHTEST));
      // Green and yellow look lighter than their lightness says: darker still, until
      // they stand out on white as text must (a contrast of 4.5 : 1).
      while (luminance(rgb) > MOST_LUMINANCE) {
        rgb = rgb.map(function (v) {
          return v * 0.95;
        });
      }
    }
    for (let c = 0; c < 3; ++c) out[i + c] = Math.round(rgb[c] * 255);
  }
  return out;
}

// RGBA pixels of a picture of colour indices in a palette (48 bytes), for a canvas.
/** @param {Uint8Array} indices @param {Uint8Array} palette */
export function rgbaOf(indices, palette) {
  const pixels = new Uint8ClampedArray(indices.length * 4);
  for (let i = 0; i < indices.length; ++i) {
    const at = 3 * indices[i];
    pixels[4 * i] = palette[at];
    pixels[4 * i + 1] = palette[at + 1];
    pixels[4 * i + 2] = palette[at + 2];
    pixels[4 * i + 3] = 255;
  }
  return pixels;
}
