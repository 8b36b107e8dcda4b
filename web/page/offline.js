// SPDX-License-Identifier: GPL-2.0-or-later
// Offline: the service worker keeps the page's files. Registered once the page has loaded,
// so that filling the cache never delays the picture. The page in one file is no installed
// app: it has no worker to register. When a new build takes over while the page is open, the
// page goes on running its own build to the end (the worker keeps its files) and says that
// the next load brings the new one. A page loaded while the new build's worker still waited to
// take over runs the new build already: it says nothing. Once the page is ready, the worker
// keeps the views the page loads on demand as well (keepViews), so that they open offline too.
import {$} from './dom.js';

let offline = false; // whether this page has a worker keeping its files

// How long the new worker may take to say whether this page runs its build; without an answer
// the page says that a new version is there.
const ASK_MS = 3000;

/**
 * Whether this page runs the build of `worker`, as the worker says.
 * @param {ServiceWorker} worker
 * @returns {Promise<boolean>}
 */
function runsBuildOf(worker) {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve(false), ASK_MS);
    channel.port1.onmessage = (event) => {
      clearTimeout(timer);
      resolve(event.data === true);
    };
    worker.postMessage('build?', [channel.port2]);
  });
}

/** @param {boolean} singleFile */
export function registerOffline(singleFile) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext || singleFile) return;
  offline = true;
  const workers = navigator.serviceWorker;
  // The first worker of all takes over a page that came from the server: nothing new to say.
  let runsKept = !!workers.controller;
  workers.addEventListener('controllerchange', () => {
    if (!runsKept) {
      runsKept = true;
      return;
    }
    const worker = workers.controller;
    if (!worker) return;
    void runsBuildOf(worker).then((current) => {
      if (!current) $('update-note').hidden = false;
    });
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

// The page is ready and idle: the worker (once it is there, at a first visit once it is
// installed) fetches the views loaded on demand into its build's cache. A page loaded while a
// new build's worker waits to take over runs that build: the waiting worker keeps its views.
export function keepViews() {
  if (!offline) return;
  navigator.serviceWorker.ready
    .then((registration) => {
      registration.active?.postMessage('keep');
      registration.waiting?.postMessage('keep');
    })
    .catch((error) => console.warn('the views are not kept offline: ' + error.message));
}
