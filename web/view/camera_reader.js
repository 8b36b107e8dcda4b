// SPDX-License-Identifier: GPL-2.0-or-later
// The teacher's camera reading pupils' result codes one after another: each code read is
// pooled and confirmed on the screen; a code held to the camera a while is read once, and a
// result already pooled is said to be so, not counted again. The browser's own
// BarcodeDetector reads where it has one for QR codes, else the library's decoder on the
// video's frames. Loaded when the camera view is first opened; the video never leaves the
// device.
import jsQRModule from 'jsqr';
import {CodeError, decodeResult} from '../lesson/result_code.js';
import {addStyle} from './add_style.js';
import {makeDialogBox, makeOverlay} from './overlay.js';

// The decoder is the package's one function, whichever way the bundler hands it over.
/** @type {typeof import('jsqr').default} */
const jsQR = /** @type {any} */ (jsQRModule).default || jsQRModule;

// A frame is looked at this often: a code held up for a moment is read, the page stays calm.
const EVERY_MS = 120;
// The frames are read at most this wide: enough for a code that fills a fifth of the picture.
const READ_WIDTH = 800;
// A code out of sight this long and shown again is answered again.
const AWAY_MS = 3000;

const STYLE =
  '.camera-stage{display:flex;justify-content:center}' +
  '#camera-video{max-width:100%;max-height:55vh;background:#111}' +
  '#camera-last{font-size:1.3em;min-height:1.4em;margin:.4em 0}' +
  '#camera-last.good,#camera-read .good{color:#5f5}' +
  '#camera-last.bad,#camera-read .bad{color:#f88}';

/**
 * @typedef {object} Reader
 * @property {() => void} open
 * @property {() => void} close
 */

/**
 * @param {(result: ReturnType<typeof decodeResult>) => string} take  pools a result; the
 *   confirmation's words; throws an Error with the reason it is not pooled
 * @returns {Reader}
 */
export function makeCameraReader(take) {
  addStyle(STYLE);
  const box = makeDialogBox(
    'camera',
    'Codes mit der Kamera lesen',
    'Fertig',
    '<p id="camera-state" role="status">Die Kamera wird eingeschaltet …</p>' +
      '<div class="camera-stage"><video id="camera-video" muted playsinline></video></div>' +
      '<p id="camera-last" aria-live="assertive"></p>' +
      '<ol id="camera-read" reversed></ol>',
  );
  const get = (/** @type {string} */ id) =>
    /** @type {HTMLElement} */ (box.querySelector('#' + id));
  const video = /** @type {HTMLVideoElement} */ (get('camera-video'));
  const canvas = document.createElement('canvas');
  const context = /** @type {CanvasRenderingContext2D} */ (
    canvas.getContext('2d', {willReadFrequently: true})
  );
  /** @type {MediaStream | null} */
  let stream = null;
  /** @type {ReturnType<typeof setTimeout> | null} */
  let timer = null;
  /** @type {any} */
  let detector = null;
  /** @type {Map<string, number>} each text read, when it was last in sight */
  const seen = new Map();

  /** @param {string} text @param {boolean} good */
  function confirm(text, good) {
    const last = get('camera-last');
    last.textContent = text;
    last.className = good ? 'good' : 'bad';
    const item = document.createElement('li');
    item.textContent = text;
    item.className = good ? 'good' : 'bad';
    get('camera-read').prepend(item);
  }

  /** @param {string} text */
  function found(text) {
    // A code held up is in many frames: it is answered once, and again only when it comes
    // back after a while out of sight (then as already pooled).
    const now = performance.now();
    const before = seen.get(text);
    seen.set(text, now);
    if (before !== undefined && now - before < AWAY_MS) return;
    try {
      confirm('✓ ' + take(decodeResult(text)), true);
    } catch (error) {
      const reason = /** @type {Error} */ (error).message;
      confirm((error instanceof CodeError ? 'Kein Ergebnis: ' : '') + reason, false);
    }
  }

  async function look() {
    timer = null;
    if (!stream) return;
    try {
      if (video.readyState >= 2 && video.videoWidth) {
        if (detector) {
          for (const code of await detector.detect(video)) found(code.rawValue);
        } else {
          const scale = Math.min(1, READ_WIDTH / video.videoWidth);
          canvas.width = Math.round(video.videoWidth * scale);
          canvas.height = Math.round(video.videoHeight * scale);
          context.drawImage(video, 0, 0, canvas.width, canvas.height);
          const image = context.getImageData(0, 0, canvas.width, canvas.height);
          const code = jsQR(image.data, image.width, image.height, {
            inversionAttempts: 'dontInvert',
          });
          if (code) found(code.data);
        }
      }
    } catch (error) {
      console.warn('a frame could not be read: ' + /** @type {Error} */ (error).message);
    }
    if (stream) timer = setTimeout(look, EVERY_MS);
  }

  async function start() {
    const state = get('camera-state');
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      state.textContent =
        'Die Kamera ist hier nicht verfügbar: Browser geben sie nur Seiten über https:// ' +
        'oder als Datei geöffneten Seiten. Die Links der Schülerinnen und Schüler lassen sich ' +
        'trotzdem auf diesem Gerät öffnen.';
      return;
    }
    try {
      const Detector = /** @type {any} */ (window).BarcodeDetector;
      if (Detector && (await Detector.getSupportedFormats()).includes('qr_code')) {
        detector = new Detector({formats: ['qr_code']});
      }
    } catch {
      detector = null;
    }
    try {
      stream = await navigator.mediaDevices.getUserMedia({
        video: {facingMode: 'environment', width: {ideal: 1280}},
        audio: false,
      });
    } catch (error) {
      state.textContent =
        'Die Kamera konnte nicht eingeschaltet werden (' +
        /** @type {Error} */ (error).message +
        ').';
      return;
    }
    if (box.hidden) {
      stop();
      return;
    }
    video.srcObject = stream;
    await video.play().catch(() => {});
    state.textContent =
      'Die Codes nacheinander vor die Kamera halten. Jeder gelesene Code wird hier bestätigt.';
    look();
  }

  function stop() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (stream) for (const track of stream.getTracks()) track.stop();
    stream = null;
    video.srcObject = null;
  }

  const overlay = makeOverlay(box, get('camera-close'), stop);
  return {
    open() {
      seen.clear();
      get('camera-read').textContent = '';
      get('camera-last').textContent = '';
      overlay.show();
      start();
    },
    close: overlay.close,
  };
}
