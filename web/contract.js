// SPDX-License-Identifier: GPL-2.0-or-later
// The contract between the program (its WebAssembly module and the JavaScript library of its
// web host, src/platform/web/web_library.js) and the page around it. The program's module
// finds the page through the one global object `Module` (Emscripten's): the page sets it up
// before the program's script runs; the program calls Module.page's functions as its screens
// change and throws are shown, and sets Module.picture while its picture is open. The page
// types the program's keys as keyboard events on the window and restarts an ended program
// through Module.ccall('augensumme_start'). It chooses the source of the program's dice with
// Module.ccall('augensumme_use_dice', 'number', ['number', 'number'], [code, seed]): code 0 the
// program's own, 1 the browser's generator (the program then asks Module.page.soundDie() for
// each die), 2 the replay tool's --fair-dice SEED, started afresh with `seed` (for tests and
// reproducible pictures: the page uses it for its sound dice while Module.diceSeed is set).

/** The program's screens, as its web host reports them to Module.page.screen(). */
export const Screen = Object.freeze({TITLE: 0, BOARD: 1, PROMPT: 2});

/**
 * The keys the program holds while it is busy (src/host/keyboard_queue.h, kCapacity); one
 * typed while it is full is lost.
 */
export const KEY_BUFFER = 16;

/**
 * Where a throw's dice come from, as the page keeps it: the program's own generator, reseeded
 * from the clock, or a sound generator (the browser's, or a seeded one). The program names
 * them as the CSV's column Zufall does: DICE_SOURCE_WORDS.
 */
export const DiceSource = Object.freeze({CLOCK: 0, GENERATOR: 1});
export const DICE_SOURCE_WORDS = Object.freeze(['Uhr', 'Zufallsgenerator']);

/** The picture's size in pixels. */
export const WIDTH = 640;
export const HEIGHT = 480;

/**
 * What the program tells the page. Each is called from inside the program; a fault of the
 * page is caught there and never reaches the program.
 * @typedef {object} PageEvents
 * @property {() => void} started  a new run of the program: no throws yet
 * @property {(screen: number, mode: number, boardRun: number) => void} screen  the screen it
 *   turns to (a Screen code); on the board its mode 1-3 and how many of its first throws come
 *   at once without a key wait
 * @property {() => void} ended  the program has ended; its picture is blank
 * @property {() => void} pictureShown  its first picture is on the canvas
 * @property {(count: number, die1: number, die2: number, sum: number, source: string) => void}
 *   throwShown  a throw has been shown: its number in the session (from 1), its dice, their
 *   sum and their source ("Uhr" or "Zufallsgenerator", DICE_SOURCE_WORDS)
 * @property {() => number} soundDie  a die of the sound source, 1 to 6, for a throw the
 *   program makes with it
 */

/**
 * The picture as the program holds it: 640 x 480 colour indices and a palette of 16 colours,
 * three bytes each.
 * @typedef {{indices: Uint8Array, palette: Uint8Array}} Picture
 */

/**
 * The one global object between the program's module and the page (Emscripten's Module, with
 * the page's parts).
 * @typedef {object} ProgramModule
 * @property {PageEvents | null} page  set by the page: what the program tells it
 * @property {(() => Picture) | null} picture  set by the program while its picture is open
 * @property {(text: string) => void} print
 * @property {(text: string) => void} printErr
 * @property {(imports: WebAssembly.Imports,
 *             receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void)
 *             => object} instantiateWasm
 * @property {(reason: string, advice?: string) => void} failed  set by the page's head:
 *   shows that the program cannot start, why and what to do
 * @property {(file: string) => void} missing  set by the page's head: a file of the page
 *   did not load
 * @property {number} [diceSeed]  set by a test: the page's sound dice are the replay tool's
 *   seeded ones of this seed
 * @property {number} [manyThrowsPaceMs]  set by a benchmark: the pace of many throws, in ms
 * @property {(name: string, returns: string | null, types: string[], args: unknown[],
 *             options?: {async: boolean}) => unknown} [ccall]  set by the program's script
 */
