// SPDX-License-Identifier: GPL-2.0-or-later
// What a first visit fetches, in headless Chromium on a local server with a new profile: the
// files the server sends until the page is ready (the title on the canvas, the lesson's panel
// shown, the service worker installed and active), the files it sends after that until it has
// been quiet for a while (the views kept for offline use), and the site's files never asked
// for. Every file is named once, whoever asked for it first: the page or its service worker.
//
//   node first_load.mjs SITE_DIR WORK_DIR
// Prints one line per file of the site: first|later|unasked NAME.
import fs from 'node:fs';
import {launchBrowser} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, workDir] = process.argv.slice(2);
const DEADLINE_MS = 60000;
// The views kept for offline use come soon after the page is ready; this long without a
// request, and nothing more comes.
const QUIET_MS = 3000;

// Each file by the time the server first sent it (the page's clock and the server's are the
// same machine's).
/** @type {Map<string, number>} */
const sent = new Map();
const server = await serveDirectory(siteDir);
let lastRequest = Date.now();
server.on('served', (name) => {
  lastRequest = Date.now();
  const file = name.replace(/^\//, '') || 'index.html';
  if (!sent.has(file)) sent.set(file, Date.now());
});

// In the page from its start: when its service worker is installed (the moment its install has
// fetched what it keeps first, before the page's own code hears of it).
function watchWorker() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.ready.then(() => {
    window.workerReadyAt = performance.timeOrigin + performance.now();
  });
}

const {context, page} = await launchBrowser(workDir, {width: 1700, height: 1100});
let failed = false;
try {
  await page.addInitScript(watchWorker);
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  const ready = await page.waitForFunction(
    () => {
      const panel = document.body.classList.contains('ready');
      const running = document.body.dataset.state === 'running';
      if (panel && running && window.panelReadyAt === undefined) {
        window.panelReadyAt = performance.timeOrigin + performance.now();
      }
      return window.panelReadyAt !== undefined && window.workerReadyAt !== undefined
        ? Math.max(window.panelReadyAt, window.workerReadyAt)
        : false;
    },
    null,
    {timeout: DEADLINE_MS, polling: 20},
  );
  const readyAt = await ready.jsonValue();
  for (const end = Date.now() + DEADLINE_MS; Date.now() < end;) {
    if (Date.now() - lastRequest >= QUIET_MS) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const site = fs.readdirSync(siteDir).sort();
  const asked = (first) =>
    site.filter((file) => sent.has(file) && sent.get(file) <= readyAt === first);
  for (const file of asked(true)) console.log('first ' + file);
  for (const file of asked(false)) console.log('later ' + file);
  for (const file of site.filter((f) => !sent.has(f))) console.log('unasked ' + file);
} catch (error) {
  failed = true;
  console.error(`first_load: ${error.message}`);
} finally {
  await context.close();
  server.close();
}
process.exit(failed ? 1 : 0);
