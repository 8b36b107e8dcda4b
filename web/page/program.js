// SPDX-License-Identifier: GPL-2.0-or-later
// The program's module as the page takes it over from the head's script (index.html, which
// starts the program without waiting for the page's scripts): what the program tells the
// page, held until the page's part that takes it is there; the sound dice it asks the page
// for, and the choice of its dice.
import {DiceSource} from '../contract.js';
import {SoundDice} from '../lesson/dice_source.js';

/**
 * The global object, as the head's script left it: the compiled code, in the page in one
 * file the mark that there is no file to fetch it from, and what the program told the page
 * before the page's script ran.
 * @typedef {import('../contract.js').ProgramModule &
 *           {compiled?: Promise<WebAssembly.Module | null> | null, singleFile?: boolean,
 *            early?: Array<[keyof PageEvents, unknown[]]>,
 *            keptKey?: (event: KeyboardEvent) => boolean}} PageModule
 */

/** @type {PageModule} */
export const program = /** @type {any} */ (window).Module || {};
/** @type {any} */ (window).Module = program;

/** @typedef {import('../contract.js').PageEvents} PageEvents */

/** @type {Array<[keyof PageEvents, unknown[]]> | null} */
let held = [];
/** @type {Partial<PageEvents>[]} */
const receivers = [];

/**
 * @param {Partial<PageEvents>} receiver
 * @param {keyof PageEvents} what
 * @param {unknown[]} args
 */
function deliver(receiver, what, args) {
  const call = /** @type {((...a: unknown[]) => void) | undefined} */ (receiver[what]);
  if (call) call(...args);
}

/**
 * @param {keyof PageEvents} what
 * @param {unknown[]} args
 */
function tell(what, args) {
  if (held) held.push([what, args]);
  for (const receiver of receivers) deliver(receiver, what, args);
}

/**
 * Hands what the program tells the page to `receiver` from now on; with `since`, first what
 * it has told before (once: the lesson's part, which comes after the title).
 * @param {Partial<PageEvents>} receiver
 * @param {boolean} [since]
 */
export function listen(receiver, since = false) {
  if (since && held) {
    for (const [what, args] of held) deliver(receiver, what, args);
    held = null;
  }
  receivers.push(receiver);
}

/**
 * Takes what the program tells the page from the head's script: from now on the page's
 * receivers get it, and first what the program told before, if it started before this script
 * ran. Called once the page's receivers of the title (main.js) listen.
 */
export function setUpProgram() {
  const dice = new SoundDice();
  const early = program.early || [];
  delete program.early;
  program.page = {
    soundDie: () => dice.die(),
    started: (...args) => {
      // A choice made before the program's code was there is given to it now.
      if (chosenSource !== null) chooseDice(chosenSource);
      tell('started', args);
    },
    screen: (...args) => tell('screen', args),
    ended: (...args) => tell('ended', args),
    pictureShown: (...args) => tell('pictureShown', args),
    throwShown: (...args) => tell('throwShown', args),
  };
  for (const [what, args] of early) {
    const call = /** @type {(...a: unknown[]) => void} */ (program.page[what]);
    call(...args);
  }
}

/** @type {number | null} the source asked for last, a DiceSource code */
let chosenSource = null;
/** @type {number | null} the program's code of the dice it throws with now */
let given = null;

/**
 * Chooses the source of the program's next throws: DiceSource.CLOCK or DiceSource.GENERATOR,
 * the latter the browser's generator, or with Module.diceSeed set the replay tool's seeded
 * one. The program is told only of a change: its seeded dice start afresh when told.
 * @param {number} source
 */
export function chooseDice(source) {
  chosenSource = source === DiceSource.GENERATOR ? DiceSource.GENERATOR : DiceSource.CLOCK;
  const seed = program.diceSeed;
  const code = chosenSource === DiceSource.CLOCK ? 0 : seed === undefined ? 1 : 2; // augensumme_use_dice
  if (code === given || !program.ccall) return;
  given = code;
  program.ccall('augensumme_use_dice', 'number', ['number', 'number'], [code, seed || 0]);
}
