// SPDX-License-Identifier: GPL-2.0-or-later
// New builds deployed while the page is open, with the service worker, in one browser engine
// (chromium, firefox or webkit). The open page goes on with its own build to the end (a part
// it loads later, the PNG writer of "Bild speichern", is its build's, not the new one's) and
// says that a new version is there; a page loaded then (here in a frame of the old one), and
// the old page once loaded again, run the new build; the old build's cache goes once no page
// runs it. Then ROUNDS builds more, one after another, each loaded once: by "Neu laden" after
// the note, or as soon as the new build's worker has its files, before it has taken over.
// Each first load runs the new build, page and parts, and a page loaded before the takeover
// says no new version.
//
//   node update_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine, waitUntil} from './engines.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, , workDir, engineName = 'chromium'] = process.argv.slice(2);
// A new worker takes over only once the old one is idle: on a loaded machine that took over 30 s.
const DEADLINE_MS = 120000;
const ROUNDS = 30;

// The site as deployed, in a folder of its own that the test deploys the next builds into.
const site = path.join(workDir, 'site');
fs.cpSync(siteDir, site, {recursive: true});
const writer = fs.readdirSync(site).find((name) => /^png-[A-Z0-9]+\.js$/.test(name));
const files = Object.fromEntries(
  ['index.html', 'sw.js', writer ?? 'index.html'].map((name) => [
    name,
    fs.readFileSync(path.join(site, name), 'utf8'),
  ]),
);
const mark = (build) => `/* build ${build} */`;
// The parts the page loads once it is idle (web/view/lesson_page.js), and what a build's cache
// holds once its worker has kept the views too: every file the worker names.
const IDLE_VIEWS = ['pool_panel', 'worksheet', 'large_view', 'fairness'];
const listed = (name) =>
  (
    new RegExp(`\\b${name}\\s*=\\s*\\[([^\\]]*)\\]`)
      .exec(files['sw.js'])?.[1]
      .match(/['"][^'"]+['"]/g) ?? []
  ).length;
const keptCount = listed('FILES') + listed('LATER');
const baseVersion = /\bVERSION\s*=\s*(['"])([0-9a-f]+)\1/.exec(files['sw.js'])?.[2];
const cacheOf = (build) => `augensumme-${baseVersion}b${build}`;

// Build `build` (1, 2, …): the page names it, the writer has its mark, the worker its version.
function deploy(build) {
  const write = (name, text) => fs.writeFileSync(path.join(site, name), text);
  write(
    'index.html',
    files['index.html'].replace(
      '<meta charset="utf-8">',
      `<meta charset="utf-8">\n<meta name="build" content="${build}">`,
    ),
  );
  write(writer, `${files[writer]}\n${mark(build)}\n`);
  const worker = files['sw.js'].replace(
    /\bVERSION\s*=\s*(['"])([0-9a-f]+)\1/,
    `VERSION = '$2b${build}'`,
  );
  check(worker !== files['sw.js'], 'sw.js names no version');
  write('sw.js', worker);
}

const server = await serveDirectory(site);
// A request of /held is answered only once the test releases it. A page's request still being
// answered keeps its worker busy, and the browser lets a new worker take over only once the
// old one has finished what it is doing: until then the old worker answers the loads.
// The test waits until the request has reached the server before it goes on: one that came
// only after the release would be held for good, and no new worker would take over again.
const held = [];
let holding = false;
const [serveFile] = server.listeners('request');
server.removeAllListeners('request');
server.on('request', (request, response) => {
  if (new URL(request.url, 'http://localhost').pathname !== '/held') {
    serveFile.call(server, request, response);
  } else if (holding) held.push(response);
  else response.end('released');
});
const release = () => {
  holding = false;
  held.splice(0).forEach((response) => response.end('released'));
};
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const engine = await openEngine(engineName, workDir, {width: 1400, height: 1000});
// The writer as the page's own requests get it, the build the page names, and the builds'
// caches.
const writerText = () => engine.evaluate((name) => fetch(name).then((r) => r.text()), writer);
const pageBuild = () =>
  engine.evaluate(
    () => document.querySelector('meta[name="build"]')?.getAttribute('content') ?? null,
  );
const buildCaches = () =>
  engine.evaluate(() =>
    caches.keys().then((names) => names.filter((n) => n !== 'augensumme-tabs')),
  );
const noteShown = () => engine.evaluate(() => !document.getElementById('update-note').hidden);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs `act`, which loads the page again, and waits on the clock until the page it loads is
// ready (while the page changes, the driver may fail to run a script in it).
async function reloadedBy(act, what) {
  await engine.evaluate(() => {
    document.documentElement.dataset.before = '';
  });
  await act();
  const end = Date.now() + DEADLINE_MS;
  for (;;) {
    const ready = await engine
      .evaluate(
        () =>
          !('before' in document.documentElement.dataset) &&
          document.body.classList.contains('ready'),
      )
      .catch(() => false);
    if (ready) return;
    check(Date.now() < end, `${what}: not loaded within ${DEADLINE_MS / 1000} s`);
    await sleep(100);
  }
}
const lookForUpdate = () =>
  engine.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));

// The caches become those of the builds `expected`, on the clock.
async function cachesOf(expected, what) {
  const end = Date.now() + DEADLINE_MS;
  let names = await buildCaches();
  const only = () => names.length === expected.length && expected.every((n) => names.includes(n));
  while (!only() && Date.now() < end) {
    await sleep(100);
    names = await buildCaches();
  }
  check(only(), `${what}: the caches are ${names.join(', ')}, not ${expected.join(', ')}`);
}

// The page's own build, once its worker has taken it over, by the worker's word: the page then
// has asked too (it asks as it is taken over), so its note is final.
async function settled(build, what) {
  await waitUntil(
    engine,
    async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const controller = navigator.serviceWorker.controller;
      return (
        !!registration &&
        !registration.installing &&
        !registration.waiting &&
        !!controller &&
        controller === registration.active &&
        controller.state === 'activated'
      );
    },
    null,
    `${what}: taken over by the new build's worker`,
    DEADLINE_MS,
  );
  const current = await engine.evaluate(
    () =>
      new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = (event) => resolve(event.data);
        navigator.serviceWorker.controller.postMessage('build?', [channel.port2]);
      }),
  );
  check(current === true, `${what}: the worker says the page does not run its build`);
  check((await pageBuild()) === String(build), `${what}: the page is build ${await pageBuild()}`);
  check((await writerText()).includes(mark(build)), `${what}: the writer is not build ${build}'s`);
  check(!(await noteShown()), `${what}: the page says a new version is there`);
}

let failed = false;
try {
  check(writer, 'no PNG writer part in the site');
  check(baseVersion && keptCount > 2, 'sw.js names no version or no files');
  for (const view of IDLE_VIEWS) {
    check(
      fs.readdirSync(site).some((name) => name.startsWith(view + '-')),
      `no part ${view} in the site`,
    );
  }
  await engine.goto(url);
  await waitUntil(
    engine,
    async (file) =>
      document.body.classList.contains('ready') &&
      !!navigator.serviceWorker.controller &&
      // the parts loaded on demand are kept once the page is ready
      !!(await caches.match(file)),
    writer,
    'the page ready and kept by its service worker, its PNG writer too',
    DEADLINE_MS,
  );
  check(!(await noteShown()), 'a new version is said at the first visit');
  const first = await buildCaches();

  // The next build: the writer changed, and the worker with it.
  deploy(1);
  await lookForUpdate();
  await waitUntil(
    engine,
    () => !document.getElementById('update-note').hidden,
    null,
    'the note of a new version',
    DEADLINE_MS,
  );
  const note = await engine.evaluate(() => document.getElementById('update-note').textContent);
  check(/neue Version/.test(note), `the note says "${note}"`);
  check(!(await writerText()).includes(mark(1)), "the open page got the next build's writer");
  check((await pageBuild()) === null, 'the open page names a build of its own');
  // Its first "Bild speichern" loads its own build's writer.
  await engine.click('#save-picture');
  await waitUntil(
    engine,
    () => performance.getEntriesByType('resource').some((e) => /\/png-[A-Z0-9]+\.js$/.test(e.name)),
    null,
    'the PNG writer loaded',
    DEADLINE_MS,
  );
  check(!(await writerText()).includes(mark(1)), 'the open page changed build on saving a picture');
  console.log(
    `ok - ${engineName}: after a deploy the open page keeps its build (its PNG ` +
      `writer too) and says: "${note.replace(/\s+/g, ' ').trim()}"`,
  );

  // A page loaded now runs the new build; the old page still its own.
  const framed = await engine.evaluate(
    (name) =>
      new Promise((resolve) => {
        const frame = document.createElement('iframe');
        frame.src = 'index.html?frame';
        frame.onload = () =>
          Promise.all([
            frame.contentWindow.fetch(name).then((r) => r.text()),
            frame.contentDocument.querySelector('meta[name="build"]')?.getAttribute('content'),
          ]).then((got) => {
            frame.remove();
            resolve(got);
          });
        document.body.appendChild(frame);
      }),
    writer,
  );
  check(
    framed[0].includes(mark(1)) && framed[1] === '1',
    'a page loaded after the deploy runs the old build',
  );
  check(!(await writerText()).includes(mark(1)), 'the old page changed build when another loaded');

  await reloadedBy(() => engine.click('#update-reload'), 'the old page loaded by "Neu laden"');
  await settled(1, 'the old page loaded again');
  const one = await buildCaches();
  await cachesOf(
    one.filter((n) => !first.includes(n)),
    "the old build's cache once no page runs it",
  );
  check(engine.problems.length === 0, engine.problems.join('\n'));
  console.log(
    `ok - ${engineName}: a page loaded after the deploy and the old page loaded ` +
      `again run the new build; the old build's cache is gone (${one.join(', ')})`,
  );

  // More builds, each loaded once: odd ones by "Neu laden", even ones while the new worker
  // waits to take over.
  let early = 0;
  for (let build = 2; build <= ROUNDS + 1; ++build) {
    const what = `build ${build}`;
    const before = await buildCaches();
    deploy(build);
    if (build % 2 === 1) {
      await lookForUpdate();
      await waitUntil(
        engine,
        () => !document.getElementById('update-note').hidden,
        null,
        `${what}: the note of a new version`,
        DEADLINE_MS,
      );
      await reloadedBy(() => engine.click('#update-reload'), `${what}: "Neu laden"`);
    } else {
      // The old worker busy with a request of this page, the new one installed and waiting.
      holding = true;
      await engine.evaluate(() => {
        void fetch('held').catch(() => {});
      });
      const end = Date.now() + DEADLINE_MS;
      while (held.length === 0) {
        check(
          Date.now() < end,
          `${what}: the held request not at the server within ${DEADLINE_MS / 1000} s`,
        );
        await sleep(50);
      }
      await lookForUpdate();
      await waitUntil(
        engine,
        () => navigator.serviceWorker.getRegistration().then((r) => !!r?.waiting),
        null,
        `${what}: the new worker installed and waiting`,
        DEADLINE_MS,
      );
      await reloadedBy(() => engine.goto(url), `${what}: loaded before the takeover`);
      // Still waiting once the page is ready: the old worker answered its load.
      const waited = await engine.evaluate(() =>
        navigator.serviceWorker.getRegistration().then((r) => !!r?.waiting),
      );
      if (waited) early += 1;
      // The page quiet before the old worker's last request ends: its later parts loaded and
      // the new worker's keeping done. The browser stops the old worker as soon as it is idle and
      // then lets the new one take over; a request of the page that came just then would start
      // the old one again, and the takeover would wait until that copy had been idle a while
      // (with the driver's DevTools attached to it, the browser's 5 minutes).
      await waitUntil(
        engine,
        async ([views, cacheName, count]) => {
          const names = performance
            .getEntriesByType('resource')
            .map((entry) => new URL(entry.name).pathname.slice(1));
          const loaded = views.every((view) => names.some((name) => name.startsWith(view + '-')));
          if (!loaded || !(await caches.has(cacheName))) return false;
          return (await (await caches.open(cacheName)).keys()).length >= count;
        },
        [IDLE_VIEWS, cacheOf(build), keptCount],
        `${what}: the page's later parts loaded and kept`,
        DEADLINE_MS,
      );
      release();
    }
    await settled(build, what);
    await cachesOf(
      (await buildCaches()).filter((n) => !before.includes(n)),
      `${what}: the build before once no page runs it`,
    );
  }
  check(engine.problems.length === 0, engine.problems.join('\n'));
  console.log(
    `ok - ${engineName}: ${ROUNDS} builds more, each the first load's (by "Neu laden", or ` +
      `while the new worker waited: ${early} of ${ROUNDS / 2} answered by the old worker), ` +
      `each old cache gone`,
  );
} catch (error) {
  failed = true;
  console.error(`not ok - ${engineName}: ${error.message}`);
} finally {
  release();
  await engine.close();
  server.close();
}
process.exit(failed ? 1 : 0);
