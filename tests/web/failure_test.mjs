// SPDX-License-Identifier: GPL-2.0-or-later
// A page that cannot load says so, in one browser engine (chromium, firefox or webkit), the same
// test for each: the program's code blocked, each of its scripts missing, the page in one file
// in a browser without DecompressionStream; the lesson's part missing leaves the program
// running and says so; a later part cut off once is asked for again ("Drucken" says so where
// it still cannot come); a picture that cannot be saved says so. Each blocked file is cut off by
// the server, on a port (an origin, so a service worker) of its own.
//
//   node failure_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check} from './engines.mjs';
import {serveDirectory, withPrelude} from './serve.mjs';
import {runInEngine, stateIs, waitFor} from './steps.mjs';

const [siteDir, , workDir, engineName] = process.argv.slice(2);
const say = (text) => console.log(`ok - ${engineName}: ${text}`);
const siteFile = (pattern) => fs.readdirSync(siteDir).find((name) => pattern.test(name));
const lessonFile = siteFile(/^lesson_page-.*\.js$/);
const pngFile = siteFile(/^png-.*\.js$/);
const sheetFile = siteFile(/^worksheet-.*\.js$/);

const servers = [];
// The page served with the files `refused` cut off.
async function pageWithout(refused) {
  const server = await serveDirectory(siteDir, 0, {refused});
  servers.push(server);
  return `http://127.0.0.1:${server.address().port}/index.html`;
}

const innerText = (id) => document.getElementById(id).innerText;

// What the failure box says, once the page shows it.
async function failureOf(engine) {
  await waitFor(
    engine,
    () => !document.getElementById('failure').hidden,
    null,
    'the failure shown on the page',
  );
  return engine.evaluate(() => ({
    text: document.getElementById('failure').innerText,
    state: document.body.dataset.state,
  }));
}

async function noticeOf(engine) {
  await waitFor(engine, () => !document.getElementById('notice').hidden, null, 'the notice');
  return engine.evaluate(innerText, 'notice');
}

await runInEngine(
  engineName,
  workDir,
  {
    viewport: {width: 1400, height: 1000},
    cleanUp: () => servers.forEach((server) => server.close()),
  },
  async (engine) => {
    for (const blocked of ['augensumme.wasm', 'main.js', 'augensumme.js']) {
      await engine.goto(await pageWithout([blocked]));
      const shown = await failureOf(engine);
      check(
        shown.state === 'failed' &&
          shown.text.includes('nicht gestartet') &&
          shown.text.includes(blocked) &&
          shown.text.includes('Bitte die Seite neu laden'),
        `${blocked} blocked: the page says ${JSON.stringify(shown)}`,
      );
      if (blocked === 'main.js') {
        // The program's script runs before the page's: started or not, the program stops,
        // and the page goes on saying that it failed, without its picture.
        await waitFor(
          engine,
          () => !!(/** @type {any} */ (window).Module.calledRun),
          null,
          'the runtime',
        );
        const after = await engine.evaluate(() => ({
          state: document.body.dataset.state,
          picture: getComputedStyle(document.getElementById('screen')).visibility,
        }));
        check(
          after.state === 'failed' && after.picture === 'hidden',
          `main.js blocked, once the program's runtime is up: ${JSON.stringify(after)}`,
        );
      }
      say(`${blocked} blocked: "${shown.text.replace(/\n+/g, ' ')}"`);
    }

    // The page in one file, in a browser that cannot inflate its code.
    const stick = fs.mkdtempSync(path.join(workDir, 'stick-'));
    const single = path.join(stick, 'augensumme.html');
    fs.writeFileSync(
      single,
      withPrelude(
        fs.readFileSync(path.join(siteDir, 'augensumme.html')),
        'delete window.DecompressionStream;',
      ),
    );
    await engine.goto(`file://${single}`);
    const shown = await failureOf(engine);
    check(
      shown.state === 'failed' &&
        shown.text.includes('DecompressionStream') &&
        shown.text.includes('neueren Browser'),
      `without DecompressionStream the page says ${JSON.stringify(shown)}`,
    );
    say(`one file without DecompressionStream: "${shown.text.replace(/\n+/g, ' ')}"`);

    // The lesson's part missing: the program runs, the page says what is missing.
    await engine.goto(await pageWithout([lessonFile]));
    await stateIs(engine, 'running');
    const notice = await noticeOf(engine);
    check(notice.includes('Statistik') && notice.includes('neu laden'), `notice "${notice}"`);
    check(
      await engine.evaluate(() => document.getElementById('failure').hidden),
      'the program was said not to start',
    );
    say(`the lesson's part blocked: the program runs; "${notice}"`);

    // A later part cut off once, as the page loads it when idle: it is asked for again. Without
    // a service worker here, which would ask for it too.
    const flaky = await serveDirectory(siteDir, 0, {
      prelude: 'delete Navigator.prototype.serviceWorker;',
    });
    servers.push(flaky);
    // Answered "503 Service Unavailable" once (a cut connection the browser would try again
    // itself).
    let cut = false;
    const [serveFile] = flaky.listeners('request');
    flaky.removeAllListeners('request');
    flaky.on('request', (request, response) => {
      if (!cut && request.url.includes(sheetFile)) {
        cut = true;
        response.writeHead(503).end();
      } else serveFile.call(flaky, request, response);
    });
    await engine.goto(`http://127.0.0.1:${flaky.address().port}/index.html`);
    // Asked for again, it comes; an engine that keeps a module whose load failed as failed
    // (Firefox, and Chromium up to at least 150) fails it again at once, and then the page
    // reports it and "Drucken" says that it cannot print.
    const reported = (problem) => problem.includes('the worksheet could not be loaded');
    await waitFor(engine, () => document.body.classList.contains('ready'), null, 'ready');
    const end = Date.now() + 120000;
    let came = false;
    while (!engine.problems.some(reported)) {
      came = await engine.evaluate(() => {
        // The worksheet fills itself before it is printed, once its code is there.
        window.dispatchEvent(new Event('beforeprint'));
        window.dispatchEvent(new Event('afterprint'));
        return document.getElementById('sheet-date').textContent !== '';
      });
      if (came) break;
      check(Date.now() < end, 'the worksheet cut off once: neither there nor reported in 120 s');
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    check(cut, 'the worksheet was not cut off');
    if (came) {
      check(!engine.problems.some(reported), engine.problems.join('\n'));
      say('a later part cut off once is asked for again, and comes');
    } else {
      await engine.click('#print');
      const unprinted = await noticeOf(engine);
      check(unprinted.startsWith('Nicht gedruckt'), `notice "${unprinted}"`);
      // The console's report of the click comes to the driver after the notice may be seen.
      while (engine.problems.filter(reported).length < 2) {
        check(Date.now() < end, '"Drucken" failed without a report on the console');
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const others = engine.problems.filter((problem) => !reported(problem));
      engine.problems.splice(0, engine.problems.length, ...others);
      say(`a later part cut off once fails again at once; "Drucken" says: "${unprinted}"`);
    }

    // "Bild speichern" with its writer blocked.
    await engine.goto(await pageWithout([pngFile]));
    await waitFor(
      engine,
      () => document.body.classList.contains('ready') && document.body.dataset.state === 'running',
      null,
      'the page ready',
    );
    await engine.click('#save-picture');
    const unsaved = await noticeOf(engine);
    check(unsaved.startsWith('Bild nicht gespeichert'), `notice "${unsaved}"`);
    say(`a picture not saved says so: "${unsaved}"`);
  },
);
