// SPDX-License-Identifier: GPL-2.0-or-later
// A new build deployed while the page is open, in headless Chromium with the service worker:
// the open tab goes on with its own build to the end (a part it loads later, the PNG writer
// of "Bild speichern", is its build's, not the new one's) and says that a new version is
// there; a tab opened then, and the old tab once loaded again, run the new build; the old
// build's cache goes once no tab runs it.
//
//   node update_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser, runChecks} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, , workDir] = process.argv.slice(2);

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// The site as deployed, in a folder of its own that the test deploys the next build into.
const site = path.join(workDir, 'site');
fs.cpSync(siteDir, site, {recursive: true});
const writer = fs.readdirSync(site).find((name) => /^png-[A-Z0-9]+\.js$/.test(name));
check(writer, 'no PNG writer part in the site');
const MARK = '/* the next build */';

const server = await serveDirectory(site);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(workDir, {width: 1400, height: 1000});
const problems = [];
const writerText = (tab) => tab.evaluate((name) => fetch(name).then((r) => r.text()), writer);
const cacheNames = (tab) => tab.evaluate(() => caches.keys());
await runChecks(
  async () => {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    await page.goto(url);
    await page.waitForSelector('body.ready');
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, null, {timeout: 20000});
    check(
      await page.locator('#update-note').isHidden(),
      'a new version is said at the first visit',
    );
    const first = await cacheNames(page);

    // The next build: the writer changed, and the worker with it.
    fs.appendFileSync(path.join(site, writer), '\n' + MARK + '\n');
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    fs.writeFileSync(
      path.join(site, 'sw.js'),
      worker.replace(/const VERSION = '([0-9a-f]+)'/, "const VERSION = '$1next'"),
    );
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.locator('#update-note').waitFor({state: 'visible', timeout: 20000});
    const note = await page.locator('#update-note').innerText();
    check(/neue Version/.test(note), `the note says "${note}"`);
    check(!(await writerText(page)).includes(MARK), "the open tab got the next build's writer");
    // Its first "Bild speichern" loads its own build's writer and saves.
    await page.locator('#save-picture').click();
    await page.waitForFunction(
      () =>
        performance.getEntriesByType('resource').some((e) => /\/png-[A-Z0-9]+\.js$/.test(e.name)),
      null,
      {timeout: 10000},
    );
    console.log(
      `ok - after a deploy the open tab keeps its build (its PNG writer too) and says: "${note}"`,
    );

    const other = await context.newPage();
    await other.goto(url);
    await other.waitForSelector('body.ready');
    check(
      (await writerText(other)).includes(MARK),
      'a tab opened after the deploy runs the old build',
    );
    check(
      await other.locator('#update-note').isHidden(),
      'the new tab says a new version is there',
    );
    check(
      !(await writerText(page)).includes(MARK),
      'the old tab changed build when another opened',
    );
    await other.close();

    await page.reload();
    await page.waitForSelector('body.ready');
    check((await writerText(page)).includes(MARK), 'the old tab, loaded again, runs the old build');
    check(await page.locator('#update-note').isHidden(), 'the note stays after the next load');
    const end = Date.now() + 10000;
    let names = await cacheNames(page);
    while (names.some((n) => first.includes(n) && n !== 'augensumme-tabs') && Date.now() < end) {
      await page.waitForTimeout(100);
      names = await cacheNames(page);
    }
    check(
      !names.some((n) => first.includes(n) && n !== 'augensumme-tabs'),
      `the old build's cache stays: ${names.join(', ')} (first ${first.join(', ')})`,
    );
    console.log(
      'ok - a tab opened after the deploy and the old tab loaded again run the new ' +
        `build; the old build's cache is gone (${names.join(', ')})`,
    );
    if (problems.length) throw new Error(problems.join('\n'));
  },
  async () => {
    await context.close();
    server.close();
  },
);
