// SPDX-License-Identifier: GPL-2.0-or-later
// What chi-squared of a tally of sums says in words, at both 5 % tails of its distribution
// with 10 degrees of freedom: too uneven and too even are both not what fair dice give. Below
// 180 throws some sum expects fewer than 5, the distribution does not fit yet, and there is
// no verdict.
import {PERCENT_SPACE, decimal, pValue} from './format.js';
import * as S from './statistics.js';

/** The 5 % quantile of chi-squared at 10 degrees of freedom. */
export const LOWER_5 = 3.940299;
/** The 95 % quantile. */
export const UPPER_5 = S.CRITICAL_5;

/** @typedef {'none' | 'few' | 'even' | 'fits' | 'uneven'} Verdict */

/**
 * The verdict on a chi-squared value of `n` throws.
 * @param {number} chi
 * @param {number} n
 * @returns {Verdict}
 */
export function verdict(chi, n) {
  if (!(n > 0)) return 'none';
  if (n < S.FIVE_EACH) return 'few';
  if (chi > UPPER_5) return 'uneven';
  if (chi < LOWER_5) return 'even';
  return 'fits';
}

/** The verdict's words, as a pupil reads them. */
export const VERDICT_WORDS = Object.freeze({
  none: '',
  few: 'zu wenige Würfe für ein Urteil',
  even: 'verdächtig gleichmäßig',
  fits: 'passt zu fairen Würfeln',
  uneven: 'auffällig ungleichmäßig',
});

/**
 * The tally's chi-squared read in words: {verdict, chi, pValue, text}. `text` is the sentence
 * beside the value; pValue is NaN where no verdict is given.
 * @param {S.Tally} tally
 */
export function readChiSquared(tally) {
  const chi = S.chiSquared(tally);
  const kind = verdict(chi, tally.n);
  const lower = decimal(LOWER_5, 2);
  const upper = decimal(UPPER_5, 2);
  let text = '';
  if (kind === 'few') {
    text =
      'Zu wenige Würfe für ein Urteil: unter ' +
      S.FIVE_EACH +
      ' Würfen erwartet eine Summe ' +
      'weniger als 5 Würfe, und χ² folgt seiner Verteilung noch nicht.';
  } else if (kind === 'uneven') {
    text =
      'Über ' +
      upper +
      ' (das erreichen nur 5' +
      PERCENT_SPACE +
      '% fairer Würfe): ' +
      VERDICT_WORDS.uneven +
      '.';
  } else if (kind === 'even') {
    text =
      'Unter ' +
      lower +
      ' (das erreichen nur 5' +
      PERCENT_SPACE +
      '% fairer Würfe): ' +
      VERDICT_WORDS.even +
      '.';
  } else if (kind === 'fits') {
    text = 'Zwischen ' + lower + ' und ' + upper + ': ' + VERDICT_WORDS.fits + '.';
  }
  const pValue = kind === 'none' || kind === 'few' ? NaN : S.chiSquaredPValue(chi);
  return {verdict: kind, chi: chi, pValue: pValue, text: text};
}

/**
 * The p-value as the panel writes it: ", p = 0,123" or ", p = unter 0,001"; for a value below
 * the 5 % line also how seldom fair dice are that even, P(χ² ≤ the value); nothing where no
 * verdict is given.
 * @param {{verdict: Verdict, chi: number, pValue: number}} read  of readChiSquared
 */
export function pValueText(read) {
  if (Number.isNaN(read.pValue)) return '';
  const text = ', p = ' + pValue(read.pValue);
  if (read.verdict !== 'even') return text;
  return text + '; P(χ² ≤ ' + decimal(read.chi, 2) + ') = ' + pValue(1 - read.pValue);
}
