// SPDX-License-Identifier: GPL-2.0-or-later
// The program's keys from the page: buttons type them as the keyboard would, a tap on the
// picture is a blank, and keys that belong to a focused control stay with it.
import {$} from './dom.js';
import {program} from './program.js';

/**
 * Types a key as the keyboard would, through the program's own mapping.
 * @param {string} key
 * @param {string} code
 */
export function typeKey(key, code) {
  window.dispatchEvent(new KeyboardEvent('keydown', {key: key, code: code, cancelable: true}));
}

/** The picture's canvas, which holds the keyboard. */
export function canvas() {
  return /** @type {HTMLCanvasElement} */ ($('screen'));
}

/**
 * After a click or tap the keyboard belongs to the picture again, so a blank typed next is a
 * throw, not a second press of the button; keyboard presses keep the focus.
 * @param {HTMLElement} button
 * @param {() => void} action
 */
export function onPress(button, action) {
  button.addEventListener('click', (event) => {
    action();
    if (event.detail > 0 && !(/** @type {HTMLButtonElement} */ (button).disabled)) {
      canvas().focus({preventScroll: true});
    }
  });
}

const SCROLL_KEYS = ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End'];

/**
 * A focused button keeps Enter and Space for pressing it, a focused list of choices or text
 * field every key but Tab and Esc for choosing or typing (a pupil's name), a scrolling box
 * its scrolling keys; every other key goes on to the program.
 * @param {KeyboardEvent} event
 */
function keptByPage(event) {
  const target = event.target;
  return target instanceof HTMLButtonElement
    ? event.key === 'Enter' || event.key === ' '
    : target instanceof HTMLSelectElement ||
        (target instanceof HTMLInputElement && target.type === 'text')
      ? event.key !== 'Tab' && event.key !== 'Escape'
      : target instanceof HTMLElement && target.dataset.scrollKeys !== undefined
        ? SCROLL_KEYS.indexOf(event.key) >= 0
        : false;
}

// The head's key listener, which comes before the program's, asks keptKey first.
export function setUpKeys() {
  program.keptKey = keptByPage;
  document.querySelectorAll('#keys button').forEach((element) => {
    const button = /** @type {HTMLButtonElement} */ (element);
    onPress(button, () => typeKey(button.dataset.key || '', button.dataset.code || ''));
  });
  // The picture is whichever canvas is shown; the black around it takes no key.
  [canvas(), $('sharp')].forEach((picture) => {
    picture.addEventListener('click', () => {
      typeKey(' ', 'Space');
      canvas().focus({preventScroll: true});
    });
  });
}
