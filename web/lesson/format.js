// SPDX-License-Identifier: GPL-2.0-or-later
// Numbers as the page writes them, in German: a decimal comma, no grouping.

/**
 * `value` with `digits` decimals and a comma.
 * @param {number} value
 * @param {number} digits
 * @returns {string}
 */
export function decimal(value, digits) {
  return value.toFixed(digits).replace('.', ',');
}
