// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers as the page writes them, in German: a decimal comma, no grouping, "%" after a
// narrow no-break space, a p-value below 0.001 in words. Every number text of the page comes
// from here.

/** The space between a number and its "%": narrow, never broken. */
export const PERCENT_SPACE = '\u202f';

/**
 * `value` with `digits` decimals and a comma.
 * @param {number} value
 * @param {number} digits
 * @returns {string}
 */
export function decimal(value, digits) {
  return value.toFixed(digits).replace('.', ',');
}

/**
 * A share in per cent, `value` being the per cent already: "16,7 %".
 * @param {number} value
 * @param {number} digits
 * @returns {string}
 */
export function percent(value, digits) {
  return decimal(value, digits) + PERCENT_SPACE + '%';
}

/**
 * A p-value: "unter 0,001" below 0.001, else three decimals.
 * @param {number} p
 * @returns {string}
 */
export function pValue(p) {
  return p < 0.001 ? 'unter 0,001' : decimal(p, 3);
}
