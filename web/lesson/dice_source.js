// SPDX-License-Identifier: GPL-2.0-or-later
// Where the dice of a throw come from. The program's own dice come from its generator, which
// it sets from the time of day before every throw ("Uhr"); thrown fast, one after the other,
// they are not sound. The sound source is the browser's generator, crypto.getRandomValues
// ("Zufallsgenerator"), each die taken by rejection so that all six faces are equally likely.
// The pupil's choice of source is remembered by the browser.

/** The sources by the word the throw lists write for them. */
export const Source = Object.freeze({CLOCK: 'Uhr', SOUND: 'Zufallsgenerator'});

/** @typedef {'Uhr' | 'Zufallsgenerator'} SourceName */

/** What the switch says for each source. */
export const SOURCE_LABELS = Object.freeze({
  [Source.SOUND]: 'Zufallsgenerator',
  [Source.CLOCK]: 'Uhr des Programms',
});

// Of the 2^32 values of a 32-bit word, the largest multiple of 6 below it: a word at or above
// it would favour faces 1 to 4, so it is thrown away and another one taken.
const WORDS = 2 ** 32;
const LIMIT = WORDS - (WORDS % 6);
// Words fetched from the browser at a time: a call for each die would be slow.
const BATCH = 1024;

/**
 * Dice from a source of uniform 32-bit words, unbiased by rejection. `fill` fills a
 * Uint32Array with such words (by default the browser's crypto.getRandomValues).
 */
export class SoundDice {
  /** @param {(words: Uint32Array) => void} [fill] */
  constructor(fill) {
    this.fill = fill || ((words) => globalThis.crypto.getRandomValues(words));
    this.words = new Uint32Array(BATCH);
    this.next = BATCH;
  }

  /** @returns {number} one die, 1 to 6 */
  die() {
    for (;;) {
      if (this.next === BATCH) {
        this.fill(this.words);
        this.next = 0;
      }
      const word = this.words[this.next++];
      if (word < LIMIT) return 1 + (word % 6);
    }
  }
}

const STORAGE_KEY = 'augensumme.dice';

/**
 * The choice of source: for the buttons of many throws (the sound source unless chosen
 * otherwise) and whether it holds for all throws, typed keys and mode 3's run included (which
 * otherwise keep the program's own dice). Kept in `storage` (the browser's localStorage) when
 * it can be; a browser that keeps nothing (a private window, a page from a file) still has the
 * choice for the visit.
 */
export class DiceChoice {
  /** @param {Storage | null} [storage] */
  constructor(storage) {
    this.storage = storage || null;
    /** @type {SourceName} */
    this.many = Source.SOUND;
    this.forAll = false;
    try {
      const kept = JSON.parse((this.storage && this.storage.getItem(STORAGE_KEY)) || 'null');
      if (kept && (kept.many === Source.SOUND || kept.many === Source.CLOCK)) this.many = kept.many;
      if (kept && kept.forAll === true) this.forAll = true;
    } catch {
      // Nothing kept, or something else under the key: the defaults.
    }
  }

  /**
   * @param {SourceName} many
   * @param {boolean} forAll
   */
  set(many, forAll) {
    this.many = many === Source.CLOCK ? Source.CLOCK : Source.SOUND;
    this.forAll = forAll === true;
    try {
      if (this.storage) {
        this.storage.setItem(STORAGE_KEY, JSON.stringify({many: this.many, forAll: this.forAll}));
      }
    } catch {
      // A full or refused storage: the choice holds for this visit.
    }
  }

  /**
   * The source of a throw.
   * @param {boolean} ofManyThrows  whether the buttons of many throws typed it
   * @returns {SourceName}
   */
  sourceFor(ofManyThrows) {
    return ofManyThrows || this.forAll ? this.many : Source.CLOCK;
  }
}

/** What a list of throws of both sources is said to hold. */
export const MIXED = 'gemischt';

// The short words a result code carries for the source of its throws, by the lists' words.
const CODE_WORDS = Object.freeze({
  [Source.CLOCK]: 'uhr',
  [Source.SOUND]: 'generator',
  [MIXED]: 'gemischt',
});

// The source in the pooled table's column, by a list's word or a code's short word.
const COLUMN_WORDS = Object.freeze({
  [Source.CLOCK]: 'Uhr',
  [Source.SOUND]: 'Generator',
  [MIXED]: MIXED,
  uhr: 'Uhr',
  generator: 'Generator',
});

// What the worksheet prints.
const SHEET_WORDS = Object.freeze({
  [Source.CLOCK]:
    'die Uhr des Programms (sein Zufallsgenerator wird vor jedem Wurf nach der Uhrzeit gestellt)',
  [Source.SOUND]: 'der Zufallsgenerator des Browsers',
  [MIXED]: 'beide: die Uhr des Programms und der Zufallsgenerator des Browsers',
});

/**
 * The source of a list of throws from how many came from each ({Uhr: n, Zufallsgenerator:
 * m}): one of them, MIXED for both, '' when it is not known.
 * @param {Record<string, number> | null | undefined} counts
 */
export function sourceOfCounts(counts) {
  if (!counts) return '';
  const named = [Source.CLOCK, Source.SOUND].filter((s) => (counts[s] || 0) > 0);
  return named.length > 1 ? MIXED : named[0] || '';
}

/**
 * The short word of a result code for a source ('' when no throw says: the program's dice,
 * which typed keys throw).
 * @param {string} source
 */
export function codeWordOf(source) {
  return /** @type {Record<string, string>} */ (CODE_WORDS)[source] || CODE_WORDS[Source.CLOCK];
}

/**
 * The pooled table's word for a list's source or a code's short word; '–' when unknown.
 * @param {string} source
 */
export function columnWordOf(source) {
  return /** @type {Record<string, string>} */ (COLUMN_WORDS)[source] || '–';
}

/**
 * The worksheet's words for a source.
 * @param {string} source
 */
export function sheetWordsOf(source) {
  return /** @type {Record<string, string>} */ (SHEET_WORDS)[source] || SHEET_WORDS[Source.CLOCK];
}

// A result code's short word as the throw lists say the source.
const LIST_WORDS = Object.freeze({uhr: Source.CLOCK, generator: Source.SOUND, gemischt: MIXED});

/**
 * The source of a pooled result as the throw lists name it: a file's from its column Zufall
 * (its `sources`), a code's from its short word; '' when it does not say.
 * @param {import('./throw_pool.js').PooledFile} file
 */
export function listWordOfFile(file) {
  if (file.format === 'code') {
    return /** @type {Record<string, string>} */ (LIST_WORDS)[file.source || ''] || '';
  }
  return sourceOfCounts(file.sources);
}
