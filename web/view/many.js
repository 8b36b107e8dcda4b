// SPDX-License-Identifier: GPL-2.0-or-later
// "Viele Würfe": buttons for 10 to 10,000 throws at once on the board of modes 2 and 3, with
// their progress; a second press or Esc stops the run. Beside them the switch of the dice's
// source: the browser's generator (the default for the buttons) or the program's own dice, and
// whether that holds for all throws (typed keys and mode 3 otherwise keep the program's).
import {DiceSource} from '../contract.js';
import {DiceChoice, Source} from '../lesson/dice_source.js';
import {ManyThrows} from '../lesson/many_throws.js';
import {$} from '../page/dom.js';
import {onPress, typeKey} from '../page/keys.js';
import {chooseDice, program} from '../page/program.js';
import {announce, describeRun} from './announce.js';

export class ManyView {
  /**
   * @param {import('../lesson/lesson.js').Lesson} lesson
   * @param {import('./panel.js').Panel} panel
   */
  constructor(lesson, panel) {
    this.boardMode = 0; // the board's mode 1-3, 0 off the board
    this.waitsForKeys = false; // the board takes a key for every throw now
    /** @type {Storage | null} */
    let storage = null;
    try {
      storage = window.localStorage;
    } catch {
      // A browser that keeps nothing for this page: the choice holds for the visit.
    }
    this.choice = new DiceChoice(storage); // the source of the dice, as the browser kept it
    const progress = /** @type {HTMLProgressElement} */ ($('many-progress'));
    this.buttons = /** @type {HTMLButtonElement[]} */ ([
      ...document.querySelectorAll('#many button[data-throws]'),
    ]);
    this.feeder = new ManyThrows({
      typeBlank: () => typeKey(' ', 'Space'),
      onProgress: () => panel.renderSoon(),
      onEnd: (done, total, stopped) => {
        // Blanks still in the program's buffer throw with the dice of typed keys, and are
        // recorded so.
        chooseDice(codeOf(this.choice.sourceFor(false)));
        this.buttons.forEach((b) => b.setAttribute('aria-pressed', 'false'));
        progress.hidden = true;
        panel.renderSoon();
        announce(
          (stopped ? 'Angehalten nach ' + done + ' von ' + total + ' Würfen. ' : '') +
            describeRun(lesson.tally),
        );
      },
      hidden: () => document.visibilityState === 'hidden',
      paceMs: () => program.manyThrowsPaceMs ?? this.paceMs(),
    });
    this.showSource();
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
        chooseDice(codeOf(this.choice.sourceFor(true)));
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

  // The switch of the source, as the browser kept it, and what each source means for the run.
  showSource() {
    const switches = /** @type {HTMLButtonElement[]} */ ([
      ...document.querySelectorAll('#many [data-source]'),
    ]);
    const all = /** @type {HTMLButtonElement} */ ($('dice-all'));
    const showChoice = () => {
      for (const b of switches) {
        b.setAttribute('aria-pressed', String(b.dataset.source === this.choice.many));
      }
      all.setAttribute('aria-pressed', String(this.choice.forAll));
      /** @type {Element} */ ($('many-source').firstElementChild).textContent =
        this.choice.many === Source.SOUND
          ? 'Mit dem Zufallsgenerator des Browsers warten die Würfe nicht auf die Uhr: ' +
            '10000 Würfe dauern nur Sekunden.' +
            (this.choice.forAll ? ' Er wirft auch für Tasten und Modus 3.' : '')
          : 'Mit der Uhr des Programms wirft es höchstens einmal in der Hundertstelsekunde: ' +
            '1000 Würfe dauern 10 s, 10000 Würfe 100 s.';
      if (!this.feeder.running) chooseDice(codeOf(this.choice.sourceFor(false)));
    };
    for (const b of switches) {
      onPress(b, () => this.choice.set(/** @type {any} */ (b.dataset.source), this.choice.forAll));
      b.addEventListener('click', showChoice);
    }
    onPress(all, () => this.choice.set(this.choice.many, !this.choice.forAll));
    all.addEventListener('click', showChoice);
    showChoice();
  }

  // The sound dice need no clock: the run goes as fast as the program draws. The program's
  // own dice wait for the clock themselves, one throw per hundredth.
  paceMs() {
    return this.choice.many === Source.SOUND ? 0 : ManyThrows.PACE_MS;
  }

  show() {
    $('many').hidden = this.boardMode !== 2 && this.boardMode !== 3;
    for (const b of this.buttons) b.disabled = !this.waitsForKeys && !this.feeder.running;
  }
}

/**
 * The program's code of a source.
 * @param {import('../lesson/dice_source.js').SourceName} source
 */
function codeOf(source) {
  return source === Source.SOUND ? DiceSource.GENERATOR : DiceSource.CLOCK;
}
