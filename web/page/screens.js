// SPDX-License-Identifier: GPL-2.0-or-later
// What the picture shows, said in its name for screen readers, and what the screen allows.
import {Screen} from '../contract.js';
import {$} from './dom.js';
import {canvas} from './keys.js';

const MODES = ['', 'mit Pausen', 'ohne Pausen', 'automatisch'];
const TITLE =
  'Titel: Zwei Würfel werden geworfen. Mögliche Augensumme: 2 bis 12. ' +
  'Bitte 1, 2 oder 3 wählen: 1 mit Pausen, 2 ohne Pausen, 3 automatisch.';
const BOARD =
  'Spielbrett (MODE): die Würfel, ihre Summe und ein Histogramm der Augensummen ' +
  '2 bis 12. Jede Taste wirft, Abbruch mit Esc.';
const PROMPT = 'Nochmals? Tippen Sie j oder n ein.';
const ENDED = 'Das Programm ist beendet.';

/** @param {string} label */
function show(label) {
  canvas().setAttribute('aria-label', label);
}

/** @returns {Partial<import('../contract.js').PageEvents>} */
export function screenNames() {
  return {
    screen(screen, mode) {
      const label =
        screen === Screen.TITLE
          ? TITLE
          : screen === Screen.BOARD
            ? BOARD.replace('MODE', MODES[mode] || '')
            : PROMPT;
      show(label);
      /** @type {HTMLButtonElement} */ ($('save-picture')).disabled = false;
    },
    ended() {
      show(ENDED);
      /** @type {HTMLButtonElement} */ ($('save-picture')).disabled = true;
    },
  };
}
