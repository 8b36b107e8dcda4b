// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme.html, the page in one file, opened from file:// in headless Chromium with nothing
// else beside it: the title and mode 3's board are the replay's, the CSV download is the
// replay's throws, a picture saves, throw lists pool, and the page asks for no other file.
// Its size gzipped stays within 1.15 times the served page's first load (the files its service
// worker installs, and the worker itself, each gzip -9) and the views the served page loads
// only when they are opened (the files the worker keeps later), which the file must carry.
//
//   node single_file_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {check} from './engines.mjs';
import {launchBrowser, runChecks} from './browser.mjs';
import {DICE_ARGS, DICE_SEED, seededDice} from './harness.mjs';
import {decodePalettedPng, differences, replay, waitForPicture} from './picture.mjs';

const [siteDir, replayTool, workDir] = process.argv.slice(2);

// The file alone in a folder of its own, as on a USB stick.
const stick = fs.mkdtempSync(path.join(workDir, 'stick-'));
const file = path.join(stick, 'augensumme.html');
fs.copyFileSync(path.join(siteDir, 'augensumme.html'), file);
const clock = '09:30:00.00';
const replayOf = (keys) =>
  replay(replayTool, workDir, keys, ['--clock', clock, '--tick-ms', '0', ...DICE_ARGS]);

const {context, page} = await launchBrowser(
  workDir,
  {width: 1400, height: 1000},
  {timezoneId: 'UTC', acceptDownloads: true},
);
const problems = [];
const requests = [];
await runChecks(
  async () => {
    const gzipped = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    const worker = fs.readFileSync(path.join(siteDir, 'sw.js'), 'utf8');
    const listed = (name) => {
      const list = new RegExp(`\\b${name}\\s*=\\s*\\[([^\\]]*)\\]`).exec(worker);
      check(list, `sw.js names no ${name}`);
      return [...list[1].matchAll(/['"]([^'"]+)['"]/g)].map((m) => m[1]);
    };
    const sizeOf = (names) =>
      names
        .map((name) => zlib.gzipSync(fs.readFileSync(path.join(siteDir, name)), {level: 9}).length)
        .reduce((a, b) => a + b, 0);
    const first = sizeOf([...listed('FILES'), 'sw.js']);
    const later = listed('LATER');
    check(
      later.some((name) => /^camera_reader-/.test(name)),
      `the views kept later: ${later}`,
    );
    const lazy = sizeOf(later);
    check(
      gzipped <= 1.15 * first + lazy,
      `augensumme.html is ${gzipped} bytes gzipped, over 1.15 x ${first} of the first load + ` +
        `${lazy} of the views loaded on demand`,
    );
    console.log(
      `ok - augensumme.html: ${gzipped} bytes gzipped, within 1.15 x ${first} of the first ` +
        `load + ${lazy} of the views loaded on demand (${Math.round(1.15 * first + lazy)})`,
    );

    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    });
    page.on('request', (request) => requests.push(request.url()));
    await page.clock.setFixedTime(new Date(Date.UTC(2026, 11, 24, 9, 30, 0)));
    await page.addInitScript(seededDice, DICE_SEED);
    await page.goto('file://' + file);
    await page.waitForSelector('body[data-state="running"]');
    await waitForPicture(page, replayOf('').raw, 'title from file://');
    await page.keyboard.press('3');
    await page.waitForFunction(
      () => document.getElementById('stats-n').textContent === '180',
      null,
      {timeout: 20000},
    );
    await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('stats-n').textContent === '181');
    const expected = replayOf('3 ');
    await waitForPicture(page, expected.raw, 'board from file://');
    console.log(
      'ok - from file:// the title and the board after "3" and a blank are the ' + "replay's",
    );

    const [csv] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('#save-csv').click(),
    ]);
    const csvFile = path.join(workDir, 'single.csv');
    fs.copyFileSync(await csv.path(), csvFile);
    const lines = fs
      .readFileSync(csvFile, 'utf8')
      .replace(/^\uFEFF/, '')
      .trim()
      .split('\r\n');
    const throws = lines
      .slice(1)
      .map((l) => l.split(';').slice(1).join(' '))
      .join('\n');
    const wanted = expected.throws
      .trim()
      .split('\n')
      .map((line) => line + ' Zufallsgenerator')
      .join('\n');
    check(throws === wanted, "the CSV's throws are not the replay's");
    const [png] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('#save-picture').click(),
    ]);
    const saved = decodePalettedPng(fs.readFileSync(await png.path()));
    check(differences(saved.indices, expected.raw).count === 0, 'the saved picture differs');
    await page.setInputFiles('#pool-files', [csvFile]);
    await page.waitForFunction(() => document.querySelectorAll('#pool-rows tr').length === 1);
    console.log(
      "ok - from file:// the CSV is the replay's throws, the PNG its picture, and the " +
        'CSV pools',
    );

    const others = requests.filter(
      (url) => !url.startsWith('data:') && !url.startsWith('blob:') && url !== 'file://' + file,
    );
    check(others.length === 0, `the page asked for ${others.join(', ')}`);
    check(!(await page.evaluate(() => navigator.serviceWorker?.controller)), 'a service worker');
    check((await page.locator('link[rel="manifest"]').count()) === 0, 'a manifest link');
    console.log('ok - the page asks for no other file, has no manifest and no service worker');
    if (problems.length) throw new Error(problems.join('\n'));
  },
  async () => {
    await context.close();
  },
);
