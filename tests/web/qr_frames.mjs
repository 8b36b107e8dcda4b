// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures of QR codes for the tests, without a camera or a video tool: a code's modules (the
// page's own encoder) drawn into a grey picture as a phone's screen held up to a camera would
// show it, and a video of such pictures in the YUV4MPEG2 form that Chromium's fake camera
// plays (--use-file-for-fake-video-capture).
import fs from 'node:fs';
import {qrModules} from '../../web/lesson/qr_code.js';

export const WIDTH = 640;
export const HEIGHT = 480;
const PAPER = 235; // the code's white, a little below full as a camera sees it
const INK = 20;
const ROOM = 90; // the room around the code

// The luma of a WIDTH x HEIGHT picture: `text` as a QR code in its middle, or the room alone.
export function codePicture(text) {
  const luma = new Uint8Array(WIDTH * HEIGHT).fill(ROOM);
  if (text === null) return luma;
  const {size, dark} = qrModules(text);
  const side = size + 8; // a quiet zone of four modules
  const scale = Math.floor((HEIGHT * 0.85) / side);
  const left = Math.floor((WIDTH - side * scale) / 2);
  const top = Math.floor((HEIGHT - side * scale) / 2);
  for (let y = 0; y < side * scale; ++y) {
    for (let x = 0; x < side * scale; ++x) {
      const mx = Math.floor(x / scale) - 4;
      const my = Math.floor(y / scale) - 4;
      const ink = mx >= 0 && my >= 0 && mx < size && my < size && dark(mx, my);
      luma[(top + y) * WIDTH + left + x] = ink ? INK : PAPER;
    }
  }
  return luma;
}

// The same picture as RGBA, as a canvas gives it to a decoder.
export function rgbaOf(luma) {
  const rgba = new Uint8ClampedArray(luma.length * 4);
  for (let i = 0; i < luma.length; ++i) {
    rgba.fill(luma[i], 4 * i, 4 * i + 3);
    rgba[4 * i + 3] = 255;
  }
  return rgba;
}

// A video of `frames` (lumas), `fps` frames a second, 4:2:0 with grey colour planes.
export function writeY4m(file, frames, fps) {
  const chroma = Buffer.alloc((WIDTH / 2) * (HEIGHT / 2) * 2, 128);
  const parts = [Buffer.from(`YUV4MPEG2 W${WIDTH} H${HEIGHT} F${fps}:1 Ip A1:1 C420jpeg\n`)];
  for (const luma of frames) parts.push(Buffer.from('FRAME\n'), Buffer.from(luma), chroma);
  fs.writeFileSync(file, Buffer.concat(parts));
}
