// SPDX-License-Identifier: GPL-2.0-or-later
// The lesson's state: every throw of the program's run in its sessions, the tally of the
// session on the board, the sum chosen on the whole page, and that sum's convergence series.
// A session is the throws from one start at the title to the next, numbered from 1; it
// begins with its first throw, so a title left without a throw makes none. Views subscribe
// to its changes.
import {DICE_SOURCE_WORDS} from '../contract.js';
import {Convergence} from './convergence.js';
import * as S from './statistics.js';
import {ThrowStore} from './throw_store.js';

/**
 * A change: 'started' (a new run, no throws), 'session' (a title: the tally emptied),
 * 'throw' (one added) or 'sum' (another sum chosen).
 * @typedef {{type: 'started' | 'session' | 'throw' | 'sum'}} Change
 */

export class Lesson {
  constructor() {
    this.store = new ThrowStore(); // every throw of the program's run
    this.session = 0; // the number of the session the latest throws belong to, from 1
    this.sessionOpen = false; // whether a throw has come since the tally was last emptied
    this.sessionStart = 0; // the store's index of the tally's first throw
    this.tally = S.emptyTally(); // the throws since the title
    this.chosenSum = 7; // the sum of the law-of-large-numbers charts, here and in the pool
    /** @type {Convergence | null} */
    this.law = null;
    this.lawStart = 0; // the session the series was read from
    /** @type {Set<(change: Change) => void>} */
    this.listeners = new Set();
  }

  /**
   * Calls `listener` with every change from now on; returns the call that ends that.
   * @param {(change: Change) => void} listener
   */
  subscribe(listener) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  /** @param {Change} change */
  emit(change) {
    for (const listener of this.listeners) listener(change);
  }

  /** A new run of the program: no throws yet. */
  started() {
    this.store.clear();
    this.session = 0;
    this.sessionOpen = false;
    this.sessionStart = 0;
    this.emit({type: 'started'});
  }

  /** The title: the program's tally is emptied, the next throw opens a session. */
  newSession() {
    this.tally = S.emptyTally();
    this.sessionOpen = false;
    this.sessionStart = this.store.length;
    this.emit({type: 'session'});
  }

  /**
   * A throw shown by the program: its number in the session, its dice, their sum and their
   * source (a DiceSource code of contract.js).
   * @param {number} count
   * @param {number} die1
   * @param {number} die2
   * @param {number} sum
   * @param {number} [source]
   */
  addThrow(count, die1, die2, sum, source = 0) {
    if (!this.sessionOpen) {
      this.session += 1;
      this.sessionOpen = true;
    }
    this.store.add(this.session, count, die1, die2, source);
    S.addSum(this.tally, sum);
    this.emit({type: 'throw'});
  }

  /**
   * Chooses the sum of the convergence charts; a change only when it is another.
   * @param {number} sum
   */
  chooseSum(sum) {
    if (sum === this.chosenSum || !S.isSum(sum)) return;
    this.chosenSum = sum;
    this.emit({type: 'sum'});
  }

  /** The session's relative frequencies of the chosen sum, read once as the session grows. */
  convergence() {
    const law = this.law;
    const start = this.sessionStart;
    if (
      !law ||
      law.sum !== this.chosenSum ||
      this.lawStart !== start ||
      law.length > this.tally.n
    ) {
      this.law = new Convergence(this.chosenSum);
      this.lawStart = start;
    }
    const store = this.store;
    return /** @type {Convergence} */ (this.law).extend(this.tally.n, (i) => store.sum(start + i));
  }
  /**
   * The session's throws by their source, as the lists say them: {Uhr: n, Zufallsgenerator: m}.
   * @returns {Record<string, number>}
   */
  sessionSources() {
    /** @type {Record<string, number>} */
    const counts = {};
    for (const word of DICE_SOURCE_WORDS) counts[word] = 0;
    const codes = this.store.source;
    for (let i = this.sessionStart; i < this.store.length; ++i) {
      const word = DICE_SOURCE_WORDS[codes[i]];
      if (word) counts[word] += 1;
    }
    return counts;
  }
}
