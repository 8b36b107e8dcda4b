// SPDX-License-Identifier: GPL-2.0-or-later
// A page that cannot load says so, in headless Chromium: the program's code blocked, each of
// its scripts missing, the page in one file in a browser without DecompressionStream; the
// lesson's part missing leaves the program running and says so; a picture that cannot be
// saved says so.
//
//   node failure_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import {check} from './engines.mjs';
import {launchBrowser, runChecks} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, , workDir] = process.argv.slice(2);
const DEADLINE_MS = 60000;

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const lessonFile = fs.readdirSync(siteDir).find((name) => /^lesson_page-.*\.js$/.test(name));
const pngFile = fs.readdirSync(siteDir).find((name) => /^png-.*\.js$/.test(name));

// Opens the page with `blocked` (file names) refused by the network; `prepare` runs in the
// page before its scripts.
async function open(address, blocked, prepare) {
  const browser = await launchBrowser(workDir, {width: 1400, height: 1000});
  for (const name of blocked) {
    await browser.context.route(`**/${name}`, (route) => route.abort('blockedbyclient'));
  }
  if (prepare) await browser.page.addInitScript(prepare);
  await browser.page.goto(address);
  return browser;
}

// What the failure box says, once the page shows it.
async function failureOf(page) {
  await page.waitForSelector('#failure:not([hidden])', {timeout: DEADLINE_MS});
  return page.evaluate(() => ({
    text: document.getElementById('failure').innerText,
    state: document.body.dataset.state,
  }));
}

await runChecks(
  async () => {
    for (const [blocked, named] of [
      ['augensumme.wasm', 'augensumme.wasm'],
      ['main.js', 'main.js'],
      ['augensumme.js', 'augensumme.js'],
    ]) {
      const {context, page} = await open(url, [blocked]);
      try {
        const shown = await failureOf(page);
        check(
          shown.state === 'failed' &&
            shown.text.includes('nicht gestartet') &&
            shown.text.includes(named) &&
            shown.text.includes('Bitte die Seite neu laden'),
          `${blocked} blocked: the page says ${JSON.stringify(shown)}`,
        );
        console.log(`ok - ${blocked} blocked: "${shown.text.replace(/\n+/g, ' ')}"`);
      } finally {
        await context.close();
      }
    }

    // The page in one file, in a browser that cannot inflate its code.
    const stick = fs.mkdtempSync(path.join(workDir, 'stick-'));
    const single = path.join(stick, 'augensumme.html');
    fs.copyFileSync(path.join(siteDir, 'augensumme.html'), single);
    {
      const {context, page} = await open('file://' + single, [], () => {
        delete window.DecompressionStream;
      });
      try {
        const shown = await failureOf(page);
        check(
          shown.state === 'failed' &&
            shown.text.includes('DecompressionStream') &&
            shown.text.includes('neueren Browser'),
          `without DecompressionStream the page says ${JSON.stringify(shown)}`,
        );
        console.log(
          `ok - one file without DecompressionStream: "${shown.text.replace(/\n+/g, ' ')}"`,
        );
      } finally {
        await context.close();
      }
    }

    // The lesson's part missing: the program runs, the page says what is missing.
    {
      const {context, page} = await open(url, [lessonFile]);
      try {
        await page.waitForSelector('body[data-state="running"]', {timeout: DEADLINE_MS});
        await page.waitForSelector('#notice:not([hidden])', {timeout: DEADLINE_MS});
        const notice = await page.locator('#notice').innerText();
        check(notice.includes('Statistik') && notice.includes('neu laden'), `notice "${notice}"`);
        check(
          await page.evaluate(() => document.getElementById('failure').hidden),
          'the program was said not to start',
        );
        console.log(`ok - the lesson's part blocked: the program runs; "${notice}"`);
      } finally {
        await context.close();
      }
    }

    // "Bild speichern" with its writer blocked.
    {
      const {context, page} = await open(url, [pngFile]);
      try {
        await page.waitForSelector('body.ready[data-state="running"]', {timeout: DEADLINE_MS});
        await page.locator('#save-picture').click();
        await page.waitForSelector('#notice:not([hidden])', {timeout: DEADLINE_MS});
        const notice = await page.locator('#notice').innerText();
        check(notice.startsWith('Bild nicht gespeichert'), `notice "${notice}"`);
        console.log(`ok - a picture not saved says so: "${notice}"`);
      } finally {
        await context.close();
      }
    }
  },
  async () => {
    server.close();
  },
);
