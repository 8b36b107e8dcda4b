// SPDX-License-Identifier: GPL-2.0-or-later
// Files the page hands to the browser's downloads, named as the desktop names its pictures.

/** @param {number} n */
export function two(n) {
  return String(n).padStart(2, '0');
}

/**
 * augensumme-YYYY-MM-DD-HHMMSS.EXTENSION, in local time.
 * @param {string} extension
 */
export function fileName(extension) {
  const d = new Date();
  return (
    'augensumme-' +
    d.getFullYear() +
    '-' +
    two(d.getMonth() + 1) +
    '-' +
    two(d.getDate()) +
    '-' +
    two(d.getHours()) +
    two(d.getMinutes()) +
    two(d.getSeconds()) +
    '.' +
    extension
  );
}

/**
 * @param {Blob} blob
 * @param {string} name
 */
export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
