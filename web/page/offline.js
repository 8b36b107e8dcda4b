// SPDX-License-Identifier: GPL-2.0-or-later
// Offline: the service worker keeps the page's files. Registered once the page has loaded,
// so that filling the cache never delays the picture. The page in one file is no installed
// app: it has no worker to register. When a new build takes over while the page is open, the
// page goes on running its own build to the end (the worker keeps its files) and says that
// the next load brings the new one.
import {$} from './dom.js';

/** @param {boolean} singleFile */
export function registerOffline(singleFile) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext || singleFile) return;
  const workers = navigator.serviceWorker;
  // The first worker of all takes over a page that came from the server: nothing new to say.
  let runsKept = !!workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (!runsKept) {
      runsKept = true;
      return;
    }
    $('update-note').hidden = false;
  });
  $('update-reload').addEventListener('click', () => location.reload());
  window.addEventListener('load', () => {
    workers
      .register('sw.js')
      .then(() => {
        // The caches of builds that no tab runs any more can go now.
        if (workers.controller) workers.controller.postMessage('tidy');
      })
      .catch((error) => {
        console.warn('offline cache unavailable: ' + error.message);
      });
  });
}
