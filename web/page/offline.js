// SPDX-License-Identifier: GPL-2.0-or-later
// Offline: the service worker keeps the page's files. Registered once the page has loaded,
// so that filling the cache never delays the picture. The page in one file is no installed
// app: it has no worker to register.

/** @param {boolean} singleFile */
export function registerOffline(singleFile) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext || singleFile) return;
  window.addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn('offline cache unavailable: ' + error.message);
    });
  });
}
