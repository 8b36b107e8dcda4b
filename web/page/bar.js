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

// The switches start as the body's script in index.html set the layout.
export function setUpBar() {
  const body = document.body.classList;
  toggle($('show-keys'), 'keys-on', body.contains('keys-on'));
  onPress($('show-keys'), () => toggle($('show-keys'), 'keys-on', !body.contains('keys-on')));
  showStats(!body.contains('stats-off'));
  onPress($('show-stats'), () => showStats(body.contains('stats-off')));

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
