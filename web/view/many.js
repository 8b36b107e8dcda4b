// SPDX-License-Identifier: GPL-2.0-or-later
// "Viele Würfe": buttons for 10 to 10,000 throws at once on the board of modes 2 and 3, with
// their progress; a second press or Esc stops the run.
import {ManyThrows} from '../lesson/many_throws.js';
import {$} from '../page/dom.js';
import {onPress, typeKey} from '../page/keys.js';
import {program} from '../page/program.js';
import {announce, describeRun} from './announce.js';

export class ManyView {
  /**
   * @param {import('../lesson/lesson.js').Lesson} lesson
   * @param {import('./panel.js').Panel} panel
   */
  constructor(lesson, panel) {
    this.boardMode = 0; // the board's mode 1-3, 0 off the board
    this.waitsForKeys = false; // the board takes a key for every throw now
    const progress = /** @type {HTMLProgressElement} */ ($('many-progress'));
    this.buttons = /** @type {HTMLButtonElement[]} */ ([
      ...document.querySelectorAll('#many button'),
    ]);
    this.feeder = new ManyThrows({
      typeBlank: () => typeKey(' ', 'Space'),
      onProgress: () => panel.renderSoon(),
      onEnd: (done, total, stopped) => {
        this.buttons.forEach((b) => b.setAttribute('aria-pressed', 'false'));
        progress.hidden = true;
        panel.renderSoon();
        announce(
          (stopped ? 'Angehalten nach ' + done + ' von ' + total + ' Würfen. ' : '') +
            describeRun(lesson.tally),
        );
      },
      hidden: () => document.visibilityState === 'hidden',
      paceMs: () => program.manyThrowsPaceMs || ManyThrows.PACE_MS,
    });
    panel.afterRender = () => {
      if (this.feeder.running) progress.value = this.feeder.done / this.feeder.total;
    };
    for (const button of this.buttons) {
      button.setAttribute('aria-pressed', 'false');
      onPress(button, () => {
        if (this.feeder.running) {
          this.feeder.stop(); // a second press stops the run
          return;
        }
        if (!this.waitsForKeys) return;
        button.setAttribute('aria-pressed', 'true');
        progress.value = 0;
        progress.hidden = false;
        this.feeder.start(Number(button.dataset.throws));
      });
    }
    // Esc stops the run, and goes on to the program, which leaves the board.
    window.addEventListener(
      'keydown',
      (event) => {
        if (event.key === 'Escape') this.feeder.stop();
      },
      true,
    );
  }

  show() {
    $('many').hidden = this.boardMode !== 2 && this.boardMode !== 3;
    for (const b of this.buttons) b.disabled = !this.waitsForKeys && !this.feeder.running;
  }
}
