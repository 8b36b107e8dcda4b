// SPDX-License-Identifier: GPL-2.0-or-later
// The program's module, set up for the program's script (augensumme.js, which runs after the
// page's): the code compiled since the page began (the head's script put it on Module), what
// the program tells the page, held until the page's part that takes it is there; the sound
// dice it asks the page for, and the choice of its dice.
import {DiceSource} from '../contract.js';
import {SoundDice} from '../lesson/dice_source.js';

/**
 * The global object, as the head's script left it: the compiled code, and in the page in
 * one file the mark that there is no file to fetch it from.
 * @typedef {import('../contract.js').ProgramModule &
 *           {compiled?: Promise<WebAssembly.Module | null> | null, singleFile?: boolean}}
 *           PageModule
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
 * Why the program's code did not load, said for the page, with what to do.
 * @param {unknown} error
 * @returns {[string, string | undefined]}
 */
function failure(error) {
  if (typeof WebAssembly !== 'object') {
    return [
      'Dieser Browser führt kein WebAssembly aus, oder es ist in ihm abgeschaltet.',
      undefined,
    ];
  }
  if (program.singleFile && typeof DecompressionStream === 'undefined') {
    return [
      'Dieser Browser kann den Programmcode in der Datei nicht entpacken: ihm fehlt ' +
        'DecompressionStream.',
      'Bitte die Datei in einem neueren Browser öffnen: Firefox ab Version 113, Chrome oder ' +
        'Edge ab Version 80, Safari ab Version 16.4.',
    ];
  }
  return [
    'Der Programmcode (augensumme.wasm) ließ sich nicht laden: ' + String(error) + '.',
    undefined,
  ];
}

/** Sets up the module: output, the code, and Module.page. */
export function setUpProgram() {
  program.picture = null;
  program.print = (text) => console.log(text);
  program.printErr = (text) => console.error(text);
  // The code compiled since the page began, or compiled now from its bytes when the server
  // does not say it is WebAssembly.
  program.instantiateWasm = (imports, receive) => {
    Promise.resolve(program.compiled)
      .then((module) => {
        if (typeof WebAssembly !== 'object') throw new Error('no WebAssembly');
        if (!module && program.singleFile) {
          throw new Error('this browser cannot unpack the code in the file (DecompressionStream)');
        }
        return (
          module ||
          fetch('augensumme.wasm')
            .then((response) => response.arrayBuffer())
            .then((bytes) => WebAssembly.compile(bytes))
        );
      })
      .then((module) =>
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)),
      )
      .catch((error) => {
        console.error('the program could not be loaded: ' + error);
        held = null; // nothing will come
        program.failed(...failure(error));
      });
    return {};
  };
  const dice = new SoundDice();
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
