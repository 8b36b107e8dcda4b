// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program in headless Chromium: a phone with touch taps the program's
// keys, the statistics and the downloads agree with the replay tool for the same keys and
// clock, the browser keeps its own keys, full screen scales sharply, and the page opens
// again with the network gone.
//
//   node page_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import fs from 'node:fs';
import path from 'node:path';
import {check} from './engines.mjs';
import {launchBrowser, runChecks} from './browser.mjs';
import {noteFeeding, runOver} from './feeding.mjs';
import {DICE_ARGS, DICE_SEED, seededDice} from './harness.mjs';
import {decodePalettedPng, differences, replay, waitForPicture} from './picture.mjs';
import {serveDirectory} from './serve.mjs';
import {csvLines, csvOfReplay, listRowOf} from './throws.mjs';
import {decimal} from '../../web/lesson/format.js';
import * as statistics from '../../web/lesson/statistics.js';

const S = {...statistics, decimal};
const [siteDir, replayTool, workDir] = process.argv.slice(2);
// The page's clock stands still at this time of day; the replay's with a tick of 0.
const clock = '09:30:00.00';
const fixedTime = new Date(Date.UTC(2026, 11, 24, 9, 30, 0));
const replayOf = (keys) =>
  replay(replayTool, workDir, keys, ['--clock', clock, '--tick-ms', '0', ...DICE_ARGS]);

// Whichever canvas shows the picture (the exact one stays below the sharp one, focusable).
const SHOWN_PICTURE = '#stage:not(.sharp) #screen, #stage.sharp #sharp';

function sumCounts(throwLines) {
  const counts = new Array(11).fill(0);
  for (const line of throwLines.trim().split('\n')) counts[Number(line.split(' ')[3]) - 2] += 1;
  return counts;
}

async function statsCount(page) {
  return Number(await page.locator('#stats-n').innerText());
}

// Waits for n throws on the panel; fails when there are more.
async function waitForThrows(page, n) {
  await page.waitForFunction(
    (want) => Number(document.getElementById('stats-n').textContent) >= want,
    n,
    {timeout: 20000},
  );
  const shown = await statsCount(page);
  check(shown === n, `${shown} throws, expected ${n}`);
}

// Whether the document scrolls in either direction.
async function scrolls(page) {
  return page.evaluate(() => {
    const e = document.scrollingElement;
    return e.scrollHeight > window.innerHeight || e.scrollWidth > window.innerWidth;
  });
}

async function box(page, selector) {
  return page.locator(selector).boundingBox();
}

async function downloadOf(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  return {name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path())};
}

// Notes the picture's scale when it is first put on the canvas, before the page's controls
// are laid out: they must not move it.
function noteFirstScale() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.firstScale === undefined) window.firstScale = this.canvas.dataset.scale;
  };
}

async function checkScaleKept(page) {
  const [first, now] = await page.evaluate(() => [
    window.firstScale,
    document.getElementById('screen').dataset.scale,
  ]);
  check(first !== undefined && first === now, `the picture's scale went from ${first} to ${now}`);
}

const problems = [];
async function watch(page) {
  await page.addInitScript(noteFirstScale);
  await page.addInitScript(seededDice, DICE_SEED);
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
}

async function phone(url) {
  const {context, page} = await launchBrowser(
    workDir,
    {width: 390, height: 844},
    {
      hasTouch: true,
      isMobile: true,
      deviceScaleFactor: 3,
      timezoneId: 'UTC',
    },
  );
  try {
    await watch(page);
    await page.clock.setFixedTime(fixedTime);
    await page.goto(url);
    await page.waitForSelector('body[data-state="running"]');

    // Portrait: the picture the full width, the key buttons below it, nothing scrolls.
    const stage = await box(page, SHOWN_PICTURE);
    check(Math.abs(stage.width - 390) < 1, `picture ${stage.width} px wide, expected 390`);
    const buttons = await page.locator('#keys button').all();
    check(buttons.length === 7, `${buttons.length} key buttons`);
    for (const button of buttons) {
      const b = await button.boundingBox();
      check(
        b && b.width >= 44 && b.height >= 44 && b.y >= stage.y + stage.height - 1,
        `key button "${await button.innerText()}" at ${JSON.stringify(b)}`,
      );
    }
    check(!(await scrolls(page)), 'the portrait page scrolls');
    await checkScaleKept(page);
    console.log(
      'ok - portrait phone: the picture the full width, 7 buttons of 44 px below, ' +
        'no scrolling',
    );

    // "3" from its button, then a tap on the picture: one throw more.
    await page.evaluate(() => {
      window.panelUpdates = 0;
      new MutationObserver((records) => {
        window.panelUpdates += records.length;
      }).observe(document.getElementById('stats-n'), {childList: true});
    });
    await page.locator('#keys button', {hasText: '3'}).tap();
    await waitForThrows(page, 180);
    const updates = await page.evaluate(() => window.panelUpdates);
    check(updates === 1, `the panel was updated ${updates} times in mode 3's run, expected once`);
    const afterRun = await page.locator('#announce').innerText();
    await page.locator(SHOWN_PICTURE).tap();
    await waitForThrows(page, 181);
    const expected = replayOf('3 ');
    await waitForPicture(page, expected.raw, 'board after "3" and a tap');
    console.log(
      'ok - tapping "3" and the picture gives the replay\'s picture for the same clock; ' +
        "the panel is updated once for mode 3's 180 throws",
    );

    const counts = sumCounts(expected.throws);
    const shown = await page
      .locator('#stats-rows tr')
      .evaluateAll((rows) => rows.map((row) => Number(row.cells[1].textContent)));
    check(
      JSON.stringify(shown) === JSON.stringify(counts),
      `panel counts ${shown}, replay ${counts}`,
    );
    const csv = await downloadOf(page, () => page.locator('#save-csv').tap());
    check(
      csvLines(csv.bytes).join('\n') === csvOfReplay(expected.throws).join('\n'),
      "the CSV's throws differ from the replay's",
    );
    check(/^augensumme-\d{4}-\d\d-\d\d-\d{6}\.csv$/.test(csv.name), `CSV named ${csv.name}`);
    console.log("ok - the panel's counts and the CSV are the replay's throws");

    const last = expected.throws.trim().split('\n').pop().split(' ');
    const announced = await page.locator('#announce').innerText();
    check(
      announced ===
        `Wurf ${last[0]}: Würfel 1: ${last[1]}, Würfel 2: ${last[2]}, ` + `Summe ${last[3]}`,
      `announced "${announced}"`,
    );
    check(/^180 Würfe\./.test(afterRun), `after mode 3's run announced "${afterRun}"`);
    check(
      /^Spielbrett/.test(await page.locator('#screen').getAttribute('aria-label')),
      'the picture does not name the board',
    );
    console.log("ok - each throw and mode 3's run are announced; the picture names its screen");

    const png = await downloadOf(page, () => page.locator('#save-picture').tap());
    check(/^augensumme-2026-12-24-093000\.png$/.test(png.name), `picture named ${png.name}`);
    const saved = decodePalettedPng(png.bytes);
    const reference = decodePalettedPng(expected.png);
    check(saved.width === 640 && saved.height === 480, `saved ${saved.width} x ${saved.height}`);
    const diff = differences(saved.indices, expected.raw);
    check(diff.count === 0, `saved picture: ${diff.count} pixels differ, first ${diff.first}`);
    check(saved.palette.equals(reference.palette), "the saved palette is not the replay's");
    console.log(
      'ok - "Bild speichern" gives the replay\'s PNG picture and palette, named by the ' + 'time',
    );

    // Mode 3 after its run: "10" adds ten throws, as ten blanks would. On a phone the panel
    // has the screen to itself: its tab first, then the picture's again.
    await page.locator('#tab-stats').tap();
    await page.locator('#many button[data-throws="10"]').tap();
    await waitForThrows(page, 191);
    await page.locator('#tab-picture').tap();
    const ten = replayOf('3 ' + ' '.repeat(10));
    await waitForPicture(page, ten.raw, 'mode 3 after "10"');
    const tenCsv = csvLines((await downloadOf(page, () => page.locator('#save-csv').tap())).bytes);
    check(
      tenCsv.join('\n') === csvOfReplay(ten.throws).join('\n'),
      'after "10" in mode 3 the CSV differs from the replay\'s',
    );
    console.log('ok - "10" in mode 3 after its run gives the replay\'s throws for ten blanks');

    // Landscape: the buttons beside the picture, still no scrolling.
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForTimeout(200);
    const wide = await box(page, SHOWN_PICTURE);
    const keys = await box(page, '#keys');
    check(
      keys.x >= wide.x + wide.width - 1,
      `keys at ${JSON.stringify(keys)} not beside the ` + `picture ${JSON.stringify(wide)}`,
    );
    check(!(await scrolls(page)), 'the landscape page scrolls');
    console.log('ok - landscape phone: the buttons beside the picture, no scrolling');

    // "Esc", "j" and "n" from their buttons: the end prompt, the title again, the end.
    const named = (pattern) =>
      page.waitForFunction(
        (source) =>
          new RegExp(source).test(document.getElementById('screen').getAttribute('aria-label')),
        pattern,
      );
    await page.locator('#keys button', {hasText: 'Esc'}).tap();
    await named('^Nochmals');
    await waitForPicture(
      page,
      replayOf('3 ' + ' '.repeat(10) + '\\e').raw,
      'end prompt from the "Esc" button',
    );
    await page.locator('#keys button', {hasText: /^j$/}).tap();
    await named('^Titel');
    await page.locator('#keys button', {hasText: '2'}).tap();
    await named('^Spielbrett \\(ohne Pausen\\)');
    await page.locator('#keys button', {hasText: 'Esc'}).tap();
    await named('^Nochmals');
    await page.locator('#keys button', {hasText: /^n$/}).tap();
    await page.waitForSelector('body[data-state="ended"]');
    console.log('ok - the "Esc", "j" and "n" buttons answer the board and the end prompt');
  } finally {
    await context.close();
  }
}

const manyButton = (page, n) => page.locator(`#many button[data-throws="${n}"]`);

async function waitForRunEnd(page) {
  await page.waitForFunction(runOver, null, {timeout: 60000});
}

// After the keys `typed` so far (at the title with a tally emptied), many throws of mode 2
// from the buttons: each run as many throws as the replay has for as many blanks, the buffer
// never overfull, the panel at most every 100 ms; a second press and Esc stop a run; then the
// law-of-large-numbers chart, the list of throws and the worksheet.
async function manyThrows(page, typed) {
  await page.keyboard.press('2');
  await page.waitForFunction(() => !document.getElementById('many').hidden);
  await page.evaluate(noteFeeding);
  await manyButton(page, 1000).click();
  await page.waitForSelector('#many-progress:not([hidden])');
  await page.waitForFunction(() => document.getElementById('many-progress').value > 0);
  await waitForRunEnd(page);
  check(await page.locator('#many-progress').isHidden(), 'the progress bar stays after the run');
  let keys = typed + '2' + ' '.repeat(1000);
  let expected = replayOf(keys);
  const feeding = await page.evaluate(() => window.feeding);
  check(
    feeding.typed === 1000 && feeding.shown === 1000,
    `1000 throws: ${feeding.typed} blanks typed, ${feeding.shown} throws shown`,
  );
  check(feeding.ahead <= 16, `${feeding.ahead} blanks typed ahead of the throws, buffer 16`);
  const gaps = feeding.panel.slice(1).map((t, i) => t - feeding.panel[i]);
  check(
    feeding.panel.length >= 2 && Math.min(...gaps) >= 99,
    `the panel changed ${feeding.panel.length} times, gaps down to ${Math.min(...gaps)} ms`,
  );
  await waitForThrows(page, 1000);
  await waitForPicture(page, expected.raw, 'board after "1000"');
  const csv = csvLines((await downloadOf(page, () => page.locator('#save-csv').click())).bytes);
  check(
    csv.join('\n') === csvOfReplay(expected.throws).join('\n'),
    'after "1000" the CSV differs from the replay\'s throws',
  );
  check(csv[csv.length - 1].startsWith('2;1000;'), `the last CSV row "${csv[csv.length - 1]}"`);
  console.log(
    `ok - "1000" gives the replay's 1000 throws, picture and CSV (session 2), at most ` +
      `${feeding.ahead} blanks ahead, the panel ${feeding.panel.length} times, at least ` +
      `${Math.round(Math.min(...gaps))} ms apart`,
  );

  // The panel: chi-squared with its p-value and reading, the bars in per cent.
  const tally = S.tallyOfSums(
    csv.filter((l) => l.startsWith('2;')).map((l) => Number(l.split(';')[4])),
  );
  const chi = S.chiSquared(tally);
  const text = await page.locator('#stats-text').innerText();
  const wanted = [`χ² = ${S.decimal(chi, 2)}`, S.reading(chi), '18,31'];
  const p = S.chiSquaredPValue(chi);
  wanted.push(p < 0.001 ? 'p = unter 0,001' : `p = ${S.decimal(p, 3)}`);
  for (const part of wanted) check(text.includes(part), `the panel says "${text}", not "${part}"`);
  const ticks = await page
    .locator('#chart text.tick')
    .evaluateAll((texts) => texts.map((t) => t.textContent));
  check(
    ticks.includes('0\u202f%') && ticks.some((t) => /^[1-9]\d*\u202f%$/.test(t)),
    `the bar chart's axis reads ${ticks}`,
  );
  console.log(
    `ok - the panel gives χ² ${S.decimal(chi, 2)}, p and "${S.reading(chi)}"; the bars ` +
      'have an axis in per cent',
  );

  // The law of large numbers: 7 at first, a tap on a bar chooses; its last point is the
  // sum's share, its line the probability.
  const law = () =>
    page.evaluate(() => ({
      label: document.getElementById('law').getAttribute('aria-label'),
      band: document.querySelectorAll('#law .band').length,
      sum: document.getElementById('law-sum').value,
    }));
  const shareText = (sum) => S.decimal(100 * S.relativeFrequency(tally, sum), 1) + '\u202f%';
  const before = await law();
  check(
    before.sum === '7' &&
      before.band === 1 &&
      before.label.includes(`Summe 7 `) &&
      before.label.includes(`1000 Würfen ${shareText(7)}`),
    `the chart starts at ${JSON.stringify(before)}`,
  );
  await page.locator('#chart .column[data-sum="4"] .hit').click();
  const after = await law();
  check(
    after.sum === '4' &&
      after.label.includes(`Summe 4 `) &&
      after.label.includes(`1000 Würfen ${shareText(4)}`) &&
      after.label.includes('8,3\u202f%'),
    `after a tap on 4 the chart is ${JSON.stringify(after)}`,
  );
  console.log('ok - the law-of-large-numbers chart shows 7, then the sum of the bar tapped');

  // The list: newest first, only the rows in sight made, every throw reached by scrolling.
  const listRows = () =>
    page
      .locator('#throw-list tr')
      .evaluateAll((rows) => rows.map((row) => [...row.cells].map((c) => c.textContent).join(';')));
  const top = await listRows();
  const sessionRows = csv
    .filter((l) => l.startsWith('2;'))
    // as the list shows a row: without the session, the source short
    .map(listRowOf)
    .reverse();
  check(
    top.length > 0 && top.length < 60 && top[0] === sessionRows[0],
    `the list shows ${top.length} rows, first "${top[0]}", newest "${sessionRows[0]}"`,
  );
  await page.locator('#throw-list').evaluate((box) => {
    box.scrollTop = box.scrollHeight;
  });
  await page.waitForFunction(() => {
    const rows = document.querySelectorAll('#throw-list tr');
    return rows.length && rows[rows.length - 1].cells[0].textContent === '1';
  });
  const bottom = await listRows();
  check(
    bottom[bottom.length - 1] === sessionRows[sessionRows.length - 1],
    `the list ends at "${bottom[bottom.length - 1]}"`,
  );
  console.log(`ok - the list of throws is newest first, ${top.length} of 1000 rows made`);

  // The keyboard: the chosen sum's list takes its arrows, the list of throws its scrolling
  // keys, and neither throws a die.
  await page.locator('#law-sum').focus();
  await page.keyboard.press('ArrowDown');
  check((await page.locator('#law-sum').inputValue()) === '5', 'ArrowDown did not choose 5');
  await page.locator('#throw-list').evaluate((box) => {
    box.scrollTop = 0;
  });
  await page.locator('#throw-list').focus();
  await page.keyboard.press('PageDown');
  await page.waitForFunction(() => document.getElementById('throw-list').scrollTop > 0);
  await page.waitForTimeout(200);
  check((await statsCount(page)) === 1000, 'a key on the lists threw a die');
  console.log("ok - the chosen sum's list and the list of throws keep their keys");

  await worksheet(page, 1000);

  // A second press stops a run; the blanks typed still throw.
  await page.locator('#throw-list').evaluate((box) => {
    box.scrollTop = 0;
  });
  await manyButton(page, 10000).click();
  await page.waitForFunction(() => Number(document.getElementById('stats-n').textContent) > 1200);
  await manyButton(page, 10000).click();
  await waitForRunEnd(page);
  await page.waitForTimeout(300);
  const stopped = await page.evaluate(() => window.feeding);
  check(
    stopped.shown === stopped.typed && stopped.typed < 11000,
    `stopped with ${stopped.typed} blanks typed, ${stopped.shown} throws`,
  );
  await waitForThrows(page, stopped.typed);
  keys += ' '.repeat(stopped.typed - 1000);

  // Esc stops a run and leaves the board, after the blanks typed.
  await manyButton(page, 10000).click();
  await page.waitForFunction((n) => window.feeding.shown > n + 10, stopped.shown);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() =>
    /^Nochmals/.test(document.getElementById('screen').getAttribute('aria-label')),
  );
  await waitForRunEnd(page);
  const escaped = await page.evaluate(() => window.feeding);
  check(
    escaped.typed < stopped.typed + 10000,
    `Esc did not stop the run: ${escaped.typed - stopped.typed} blanks`,
  );
  keys += ' '.repeat(escaped.typed - stopped.typed) + '\\e';
  expected = replayOf(keys);
  await waitForPicture(page, expected.raw, 'end prompt after a run stopped by Esc');
  const last = csvLines((await downloadOf(page, () => page.locator('#save-csv').click())).bytes);
  check(
    last.join('\n') === csvOfReplay(expected.throws).join('\n'),
    "after the runs stopped the CSV differs from the replay's throws",
  );
  check(await page.locator('#many').isHidden(), 'the buttons stay off the board');
  console.log(
    `ok - a second press stops a run (${stopped.typed - 1000} throws), Esc stops one ` +
      "and leaves the board, with the replay's throws",
  );
  await page.keyboard.press('j');
  await page.waitForFunction(() => document.getElementById('stats-n').textContent === '0');
}

// The worksheet: print is one A4 page with the picture whole (for paper), the results across,
// both charts, chi-squared in words, the date and the number of throws, no buttons, dark on
// white.
async function worksheet(page, throws) {
  await page.emulateMedia({media: 'print'});
  const sheet = await page.evaluate(() => {
    const visible = (e) =>
      e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const picture = document.getElementById('sheet-picture').getBoundingClientRect();
    return {
      buttons: [...document.querySelectorAll('button, select')].filter(visible).length,
      picture: [picture.width, picture.height],
      shown: ['sheet-table', 'chart', 'law', 'stats-text', 'print-footer'].filter((id) =>
        visible(document.getElementById(id)),
      ),
      footer: document.getElementById('print-footer').textContent,
      background: getComputedStyle(document.body).backgroundColor,
      colour: getComputedStyle(document.body).color,
      bar: getComputedStyle(document.querySelector('#chart .bar')).fill,
    };
  });
  await page.emulateMedia({media: null}); // no emulation: the PDF below is printed as print
  check(sheet.buttons === 0, `${sheet.buttons} buttons printed`);
  check(
    Math.abs(sheet.picture[0] * 3 - sheet.picture[1] * 4) < 2 && sheet.picture[0] > 300,
    `the printed picture is ${sheet.picture}`,
  );
  check(sheet.shown.length === 5, `printed only ${sheet.shown}`);
  check(
    sheet.footer.includes(`${throws} Würfe`) && sheet.footer.includes('24.12.2026'),
    `the footer reads "${sheet.footer}"`,
  );
  check(
    sheet.background === 'rgb(255, 255, 255)' && sheet.colour === 'rgb(0, 0, 0)',
    `printed ${sheet.colour} on ${sheet.background}`,
  );
  const pdf = (await page.pdf({format: 'A4', preferCSSPageSize: true})).toString('latin1');
  const pages = /\/Type \/Pages\s*\/Count (\d+)/.exec(pdf);
  const box = /\/MediaBox \[0 0 ([\d.]+) ([\d.]+)\]/.exec(pdf);
  check(pages && pages[1] === '1', `the PDF has ${pages && pages[1]} pages`);
  check(
    box && Math.abs(box[1] - 595.3) < 1 && Math.abs(box[2] - 841.9) < 1,
    `the PDF page is ${box && box.slice(1)} pt, not A4`,
  );
  const printed = await page.evaluate(() => {
    const print = window.print;
    let calls = 0;
    window.print = () => {
      calls += 1;
    };
    document.getElementById('print').click();
    window.print = print;
    return calls;
  });
  check(printed === 1, `"Drucken" asked the browser to print ${printed} times`);
  console.log(
    'ok - the worksheet prints on one A4 page: the picture whole, the results, both ' +
      'charts, χ², the date and the throws, no buttons, black on white',
  );
}

// What a new build changes: a file of the page, and so the service worker's version.
function newBuild(dir) {
  const index = path.join(dir, 'index.html');
  fs.writeFileSync(
    index,
    fs
      .readFileSync(index, 'utf8')
      .replace('<meta charset="utf-8">', '<meta charset="utf-8">\n<meta name="build" content="2">'),
  );
  const worker = path.join(dir, 'sw.js');
  const text = fs.readFileSync(worker, 'utf8');
  const version = /\bVERSION\s*=\s*(['"])[0-9a-f]+\1/;
  check(version.test(text), 'sw.js names no version');
  fs.writeFileSync(worker, text.replace(version, "VERSION = '0000000000000002'"));
}

// The views the site's service worker keeps after the first load (LATER in sw.js).
function laterFiles(dir) {
  const list = /\bLATER\s*=\s*\[([^\]]*)\]/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'));
  check(list, 'sw.js names no LATER files');
  return [...list[1].matchAll(/['"]([^'"]+)['"]/g)].map((m) => m[1]);
}

// The desktop runs on a copy of the site, which it changes as a new build would.
async function desktop() {
  const buildDir = fs.mkdtempSync(path.join(workDir, 'site-'));
  fs.cpSync(siteDir, buildDir, {recursive: true});
  const server = await serveDirectory(buildDir);
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  // A camera (the browser's test pattern) for the camera's view, allowed without asking.
  const {context, page} = await launchBrowser(
    workDir,
    {width: 1280, height: 900},
    {
      timezoneId: 'UTC',
      args: ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'],
    },
  );
  try {
    await watch(page);
    await page.clock.setFixedTime(fixedTime);
    await page.goto(url);
    await page.waitForSelector('body[data-state="running"]');
    check(!(await page.locator('#keys').isVisible()), 'key buttons shown with a mouse');
    await page.waitForSelector('body.ready');
    await checkScaleKept(page);
    await page.keyboard.press('2');
    await page.keyboard.press(' ');
    await waitForThrows(page, 1);

    // The browser's keys: never cancelled, never a throw.
    await page.evaluate(() => {
      window.keysSeen = [];
      window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
    });
    for (const key of ['F5', 'Control+r', 'F11', 'F12', 'Control+Shift+I', 'Control+PageDown']) {
      await page.keyboard.press(key);
    }
    await page.keyboard.press('x'); // a key of the program, as a check on the check
    await page.waitForTimeout(300);
    await waitForThrows(page, 2);
    const seen = await page.evaluate(() => window.keysSeen);
    const cancelled = seen.filter(([key, prevented]) => prevented !== (key === 'x'));
    check(cancelled.length === 0, `keys cancelled or not as expected: ${JSON.stringify(seen)}`);
    console.log(
      'ok - F5, Ctrl+R, F11, F12, Ctrl+Shift+I, Ctrl+PgDn are not cancelled and throw ' + 'no die',
    );

    // The picture holds the keyboard (also where the sharp canvas shows it); Tab goes from it
    // to the buttons, here back through the bar above it; a focused button takes Enter, other
    // keys still throw.
    const first = await page.evaluate(() => document.activeElement.id);
    check(first === 'screen', `the keyboard is on "${first}", not on the picture`);
    const passed = [];
    for (let i = 0; i < 5 && passed[passed.length - 1] !== 'show-keys'; ++i) {
      await page.keyboard.press('Shift+Tab');
      passed.push(await page.evaluate(() => document.activeElement.id));
    }
    check(
      passed.join(' ') === 'save-csv save-picture fullscreen show-stats show-keys',
      `Shift+Tab from the picture went through ${passed.join(' ')}`,
    );
    await page.keyboard.press('Enter');
    check(await page.locator('#keys').isVisible(), 'Enter on "Tasten" did not open the buttons');
    await page.keyboard.press('y');
    await waitForThrows(page, 3);
    console.log(
      'ok - the picture has the keyboard, Tab reaches the buttons, Enter presses one, ' +
        'other keys still throw',
    );

    // Full screen: 4:3 at the screen's size, through the next whole scale.
    await page.locator('#fullscreen').click();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'stage');
    await page.waitForTimeout(300);
    const fill = await page.evaluate(() => {
      const shown = document.querySelector('#stage.sharp') ? 'sharp' : 'screen';
      const canvas = document.getElementById(shown);
      const r = canvas.getBoundingClientRect();
      return {
        shown,
        width: r.width,
        height: r.height,
        backing: canvas.width,
        stage: document.getElementById('stage').getBoundingClientRect().toJSON(),
        rendering: getComputedStyle(canvas).imageRendering,
      };
    });
    const scale = Math.min(fill.stage.width / 640, fill.stage.height / 480);
    check(
      Math.abs(fill.width - 640 * scale) < 1 && Math.abs(fill.height - 480 * scale) < 1,
      `full screen shows ${JSON.stringify(fill)}`,
    );
    if (scale !== Math.floor(scale)) {
      check(
        fill.shown === 'sharp' &&
          fill.backing === 640 * Math.ceil(scale) &&
          fill.rendering !== 'pixelated',
        `full screen not sharp-scaled: ${JSON.stringify(fill)}`,
      );
      const sharp = await page.evaluate(() => {
        const c = document.getElementById('sharp');
        const k = c.width / 640;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const s = document
          .getElementById('screen')
          .getContext('2d')
          .getImageData(0, 0, 640, 480).data;
        for (let y = 0; y < c.height; ++y) {
          for (let x = 0; x < c.width; ++x) {
            const i = 4 * (y * c.width + x);
            const j = 4 * (Math.floor(y / k) * 640 + Math.floor(x / k));
            if (d[i] !== s[j] || d[i + 1] !== s[j + 1] || d[i + 2] !== s[j + 2]) return [x, y];
          }
        }
        return null;
      });
      check(sharp === null, `the whole-number step differs at ${sharp}`);
    }
    console.log(
      `ok - full screen fills ${fill.stage.width} x ${fill.stage.height} at 4:3, ` +
        `scale ${scale.toFixed(3)} through ${Math.ceil(scale)} x`,
    );
    await page.keyboard.press('z');
    await waitForThrows(page, 4);
    await page.evaluate(() => document.exitFullscreen());

    // A restart empties the panel with the program's tally; the CSV keeps the run's throws.
    await page.keyboard.press('Escape');
    await page.keyboard.press('j');
    await page.waitForFunction(() => document.getElementById('stats-n').textContent === '0');
    const label = await page.locator('#screen').getAttribute('aria-label');
    check(/^Titel/.test(label), `after a restart the picture is named "${label}"`);
    const csv = await downloadOf(page, () => page.locator('#save-csv').click());
    const rows = csvLines(csv.bytes).length;
    check(rows === 4, `the CSV after a restart has ${rows} throws, expected 4`);
    console.log("ok - a restart empties the panel, names the title and keeps the run's throws");

    await manyThrows(page, '2 xyz\\ej');

    // Offline: once the service worker keeps the files, the page opens without the server,
    // and a new build's files replace the kept ones once no tab runs the old build.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    newBuild(buildDir);
    await page.reload(); // from the kept files; the browser finds the new service worker
    const cachesBecome = async (expected) => {
      for (let end = Date.now() + 10000; ;) {
        const names = (await page.evaluate(() => caches.keys())).filter(
          (n) => n !== 'augensumme-tabs',
        );
        if (expected(names)) return;
        check(Date.now() < end, `the caches are still ${names}`);
        await page.waitForTimeout(100);
      }
    };
    await cachesBecome((names) => names.includes('augensumme-0000000000000002'));
    // Once it has taken this tab over it says that a new version is there; the next load is
    // the new build.
    await page.waitForSelector('#update-note:not([hidden])', {timeout: 30000});
    await page.reload();
    await page.waitForSelector('meta[name="build"][content="2"]', {state: 'attached'});
    await cachesBecome((names) => names.join() === 'augensumme-0000000000000002');
    console.log("ok - a new build's service worker replaces the kept files at the first load");

    // The views loaded on demand are kept once the page is ready, after its first load.
    const later = laterFiles(buildDir);
    check(
      later.some((f) => /^camera_reader-/.test(f)),
      `the worker keeps later: ${later}`,
    );
    const keptLater = () =>
      page.evaluate(
        (files) =>
          caches
            .open('augensumme-0000000000000002')
            .then((cache) => Promise.all(files.map((f) => cache.match(f))))
            .then((found) => files.filter((f, i) => !found[i])),
        later,
      );
    for (const end = Date.now() + 30000; ;) {
      const missing = await keptLater();
      if (!missing.length) break;
      check(Date.now() < end, `the views not kept for offline use: ${missing.join(', ')}`);
      await page.waitForTimeout(100);
    }

    server.closeAllConnections?.();
    await new Promise((resolve) => server.close(resolve));
    await context.setOffline(true);
    await page.reload();
    await page.waitForSelector('body[data-state="running"]');
    await page.waitForSelector('meta[name="build"][content="2"]', {state: 'attached'});
    await waitForPicture(page, replayOf('').raw, 'title without the network');
    console.log('ok - without the network the page reloads from its cache and runs');

    // Offline, the views loaded when they are opened open too: the pupil's code drawn by its
    // encoder, and the camera's view reading the (fake) camera with its decoder.
    await page.waitForSelector('body.ready');
    await page.keyboard.press('2');
    await page.keyboard.press(' ');
    await waitForThrows(page, 1);
    await page.locator('#show-code').click();
    await page.waitForSelector('#code-view:not([hidden]) #code-picture path');
    await page.locator('#code-close').click();
    await page.locator('#pool-camera').click();
    await page.waitForFunction(() => {
      const view = document.getElementById('camera-view');
      const state = document.getElementById('camera-state');
      return !!view && !view.hidden && /^Die Codes nacheinander/.test(state.textContent);
    });
    await page.locator('#camera-close').click();
    console.log('ok - without the network the QR code and the camera views open and work');
  } finally {
    await context.close();
  }
}

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
await runChecks(
  async () => {
    await phone(url);
    await desktop();
    if (problems.length > 0) throw new Error(problems.join('\n'));
    console.log('ok - no console errors');
  },
  async () => {
    server.close();
  },
);
