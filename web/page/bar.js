// SPDX-License-Identifier: GPL-2.0-or-later
// The bar's switches: the program's keys as buttons, the statistics panel, full screen (the
// picture alone, at 4:3, scaled by the host's sharp rule).
import {$} from './dom.js';
import {onPress} from './keys.js';

/**
 * @param {HTMLElement} button
 * @param {string} bodyClass
 * @param {boolean} on
 */
function toggle(button, bodyClass, on) {
  document.body.classList.toggle(bodyClass, on);
  button.setAttribute('aria-pressed', String(on));
}

/** @param {boolean} on */
function showStats(on) {
  document.body.classList.toggle('stats-off', !on);
  $('show-stats').setAttribute('aria-pressed', String(on));
}

export function setUpBar() {
  const coarse = window.matchMedia('(pointer: coarse)').matches;
  toggle($('show-keys'), 'keys-on', coarse);
  onPress($('show-keys'), () => {
    toggle($('show-keys'), 'keys-on', !document.body.classList.contains('keys-on'));
  });
  // Beside a picture on a landscape screen up to a laptop's the panel would leave the picture
  // too little room (on a 1024 x 768 tablet with the keys, about half): it starts folded there.
  showStats(!window.matchMedia('(orientation: landscape) and (max-width: 1279px)').matches);
  onPress($('show-stats'), () => showStats(document.body.classList.contains('stats-off')));

  const stage = $('stage');
  if (!stage.requestFullscreen) $('fullscreen').hidden = true;
  onPress($('fullscreen'), () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      stage.requestFullscreen().catch(() => {});
    }
  });
}
