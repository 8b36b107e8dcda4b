// SPDX-License-Identifier: GPL-2.0-or-later
// A new build deployed while the page is open, with the service worker, in one browser engine
// (chromium, firefox or webkit): the open page goes on with its own build to the end (a part
// it loads later, the PNG writer of "Bild speichern", is its build's, not the new one's) and
// says that a new version is there; a page loaded then (here in a frame of the old one), and
// the old page once loaded again, run the new build; the old build's cache goes once no page
// runs it.
//
//   node update_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine, waitUntil} from './engines.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, , workDir, engineName = 'chromium'] = process.argv.slice(2);
const DEADLINE_MS = 30000;

// The site as deployed, in a folder of its own that the test deploys the next build into.
const site = path.join(workDir, 'site');
fs.cpSync(siteDir, site, {recursive: true});
const writer = fs.readdirSync(site).find((name) => /^png-[A-Z0-9]+\.js$/.test(name));
const MARK = '/* the next build */';

const server = await serveDirectory(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const engine = await openEngine(engineName, workDir, {width: 1400, height: 1000});
// The writer as the page's own requests get it, and the builds' caches.
const writerText = () => engine.evaluate((name) => fetch(name).then((r) => r.text()), writer);
const buildCaches = () =>
  engine.evaluate(() =>
    caches.keys().then((names) => names.filter((n) => n !== 'augensumme-tabs')),
  );
const noteShown = () => engine.evaluate(() => !document.getElementById('update-note').hidden);
let failed = false;
try {
  check(writer, 'no PNG writer part in the site');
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
  fs.appendFileSync(path.join(site, writer), '\n' + MARK + '\n');
  const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
  fs.writeFileSync(
    path.join(site, 'sw.js'),
    worker.replace(/\bVERSION\s*=\s*(['"])([0-9a-f]+)\1/, "VERSION = '$2next'"),
  );
  await engine.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await waitUntil(
    engine,
    () => !document.getElementById('update-note').hidden,
    null,
    'the note of a new version',
    DEADLINE_MS,
  );
  const note = await engine.evaluate(() => document.getElementById('update-note').textContent);
  check(/neue Version/.test(note), `the note says "${note}"`);
  check(!(await writerText()).includes(MARK), "the open page got the next build's writer");
  // Its first "Bild speichern" loads its own build's writer.
  await engine.click('#save-picture');
  await waitUntil(
    engine,
    () => performance.getEntriesByType('resource').some((e) => /\/png-[A-Z0-9]+\.js$/.test(e.name)),
    null,
    'the PNG writer loaded',
    DEADLINE_MS,
  );
  check(!(await writerText()).includes(MARK), 'the open page changed build on saving a picture');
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
          frame.contentWindow
            .fetch(name)
            .then((r) => r.text())
            .then((text) => {
              frame.remove();
              resolve(text);
            });
        document.body.appendChild(frame);
      }),
    writer,
  );
  check(framed.includes(MARK), 'a page loaded after the deploy runs the old build');
  check(!(await writerText()).includes(MARK), 'the old page changed build when another loaded');

  await engine.goto(url);
  await waitUntil(
    engine,
    () => document.body.classList.contains('ready'),
    null,
    'the page loaded again',
    DEADLINE_MS,
  );
  check((await writerText()).includes(MARK), 'the old page, loaded again, runs the old build');
  check(!(await noteShown()), 'the note stays after the next load');
  const end = Date.now() + DEADLINE_MS;
  let names = await buildCaches();
  while (names.some((n) => first.includes(n)) && Date.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, 100));
    names = await buildCaches();
  }
  check(
    !names.some((n) => first.includes(n)),
    `the old build's cache stays: ${names.join(', ')} (first ${first.join(', ')})`,
  );
  check(engine.problems.length === 0, engine.problems.join('\n'));
  console.log(
    `ok - ${engineName}: a page loaded after the deploy and the old page loaded ` +
      `again run the new build; the old build's cache is gone (${names.join(', ')})`,
  );
} catch (error) {
  failed = true;
  console.error(`not ok - ${engineName}: ${error.message}`);
} finally {
  await engine.close();
  server.close();
}
process.exit(failed ? 1 : 0);
