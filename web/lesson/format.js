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

/**
 * A size in bytes as a reader writes it: "64 MB", "1,5 GB", "900 Bytes".
 * @param {number} bytes
 * @returns {string}
 */
export function byteSize(bytes) {
  const units = /** @type {const} */ ([
    ['GB', 1024 * 1024 * 1024],
    ['MB', 1024 * 1024],
    ['kB', 1024],
  ]);
  for (const [unit, size] of units) {
    if (bytes >= size) {
      const value = bytes / size;
      const text = value >= 10 ? String(Math.round(value)) : decimal(value, 1).replace(/,0$/, '');
      return text + ' ' + unit;
    }
  }
  return bytes + ' Bytes';
}
