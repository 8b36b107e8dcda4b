// SPDX-License-Identifier: GPL-2.0-or-later
// The lesson's features of the page in one browser engine (chromium, firefox or webkit), the
// same test for each: many throws from the buttons against the replay tool's throws for the
// same keys and clock (at most 15 keys typed ahead, so that Esc finds a place in the program's
// buffer of 16; a second press and Esc stop a run), the list of throws and the CSV's session
// column after "j", chi-squared in words and the convergence chart (a tap on a bar chooses its
// sum), the worksheet laid out for print, the dice's sources and the fairness chart.
//
// Where an engine cannot do something the test does what it can, and says so in its output:
// only Chromium and Firefox print to PDF here (WebKitWebDriver has no Print command; in their
// PDFs the picture is compared with the replay's), and Firefox and WebKit lay a page out for
// print only when printing (the page's print rules are applied on screen instead).
//
//   node lesson_engine_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import zlib from 'node:zlib';
import {check} from './engines.mjs';
import {noteFeeding, runOver} from './feeding.mjs';
import {harness, DICE_SEED, seededDice} from './harness.mjs';
import {decodePalettedPng} from './picture.mjs';
import {serveDirectory} from './serve.mjs';
import {csvOfReplay, listRowOf} from './throws.mjs';
import {
  checkCsv,
  checkPanel,
  csvRows,
  FIXED_TIME,
  openReadyPage,
  pictureIs as waitForPicture,
  Problems,
  replayer,
  runInEngine,
  screenIs,
  shownCount,
  waitFor as waitUntil,
  waitForThrows,
} from './steps.mjs';
import {paperPalette} from '../../web/lesson/paper_colours.js';
import {decimal} from '../../web/lesson/format.js';
import * as R from '../../web/lesson/chi_square_reading.js';
import * as F from '../../web/lesson/fairness.js';
import * as statistics from '../../web/lesson/statistics.js';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const S = {...statistics, decimal};
const replayOf = replayer(replayTool, workDir);
const say = (text) => console.log(`ok - ${engineName}: ${text}`);

const statsText = (engine) =>
  engine.evaluate(() => document.getElementById('stats-text').textContent.replace(/\s+/g, ' '));

// From 180 throws on: chi-squared read at both tails, with its p-value.
async function checkReading(engine, expected, n) {
  const sums = csvOfReplay(expected.throws).map((row) => Number(row.split(';')[4]));
  const read = R.readChiSquared(S.tallyOfSums(sums));
  const text = await statsText(engine);
  const words = R.VERDICT_WORDS[read.verdict];
  check(
    n >= 180 &&
      text.includes(`χ² = ${S.decimal(read.chi, 2)}`) &&
      text.includes(words) &&
      text.includes(R.pValueText(read)) &&
      /, p (=|unter) /.test(text),
    `after ${n} throws the panel says "${text}", not "${words}" and "${R.pValueText(read)}"`,
  );
  say(`after ${n} throws χ² ${S.decimal(read.chi, 2)} reads "${words}"${R.pValueText(read)}`);
}

const feeding = (engine) => engine.evaluate(() => window.feeding);

const problems = new Problems();

const openPage = (engine, url, what) => openReadyPage(engine, problems, url, what);

// Mode 2 from the keyboard, then "100": the replay's 100 throws for 100 blanks, in the panel
// and the CSV; the chi-squared reading, the charts and the list of throws for them. Then a
// second press stops a run of "1000" and Esc one of "10000"; after "j", "10" throws a second
// session, numbered so in the CSV.
async function manyThrows(engine) {
  await engine.press('2');
  await waitUntil(
    engine,
    () => !document.getElementById('many').hidden,
    null,
    'the buttons for many throws',
  );
  await engine.evaluate(noteFeeding);
  await engine.click('#many button[data-throws="100"]');
  await waitUntil(engine, (n) => window.feeding.shown >= n, 100, '100 throws shown');
  await waitUntil(engine, runOver, null, 'the end of the run of 100');
  let keys = '2' + ' '.repeat(100);
  let expected = replayOf(keys);
  const fed = await feeding(engine);
  check(
    fed.typed === 100 && fed.shown === 100,
    `"100": ${fed.typed} blanks typed, ${fed.shown} throws shown`,
  );
  check(
    fed.ahead <= 15,
    `${fed.ahead} blanks typed ahead of the throws: the buffer of 16 ` +
      "leaves no place for the pupil's Esc",
  );
  const gaps = fed.panel.slice(1).map((t, i) => t - fed.panel[i]);
  check(
    gaps.length === 0 || Math.min(...gaps) >= 99,
    `the panel changed ${fed.panel.length} times, gaps down to ${Math.min(...gaps)} ms`,
  );
  check(
    await engine.evaluate(() => document.getElementById('many-progress').hidden),
    'the progress bar stays after the run',
  );
  await waitForThrows(engine, 100);
  await waitForPicture(engine, expected.raw, 'board after "100"');
  let rows = await checkCsv(engine, expected, 'after "100"');
  await checkPanel(engine, rows, 'after "100"');
  say(
    `"100" gives the replay's 100 throws, picture, counts and CSV, at most ${fed.ahead} ` +
      `blanks ahead, the panel changed ${fed.panel.length} times`,
  );

  // Below 180 throws no verdict and no p-value; chi-squared itself is shown.
  const tally = S.tallyOfSums(rows.map((row) => Number(row.split(';')[4])));
  const chi = S.chiSquared(tally);
  const text = await statsText(engine);
  check(
    text.includes(`χ² = ${S.decimal(chi, 2)}`) &&
      text.includes('Zu wenige Würfe für ein Urteil') &&
      !text.includes('p =') &&
      !text.includes('passt') &&
      !text.includes('auffällig'),
    `after 100 throws the panel says "${text}"`,
  );
  const ticks = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('#chart text.tick'), (t) => t.textContent),
  );
  check(
    ticks.includes('0\u202f%') && ticks.some((t) => /^[1-9]\d*\u202f%$/.test(t)),
    `the bar chart's axis reads ${ticks}`,
  );
  say(
    `after 100 throws the panel gives χ² ${S.decimal(chi, 2)} and too few throws for a ` +
      'verdict, no p-value; the bars have an axis in per cent',
  );

  // The convergence chart: 7 at first, a tap on a bar chooses its sum.
  const law = () =>
    engine.evaluate(() => ({
      label: document.getElementById('law').getAttribute('aria-label'),
      band: document.querySelectorAll('#law .band').length,
      sum: document.getElementById('law-sum').value,
    }));
  const share = (sum) => S.decimal(100 * S.relativeFrequency(tally, sum), 1) + '\u202f%';
  const before = await law();
  check(
    before.sum === '7' &&
      before.band === 1 &&
      before.label.includes('Summe 7 ') &&
      before.label.includes(`100 Würfen ${share(7)}`),
    `the chart starts at ${JSON.stringify(before)}`,
  );
  await engine.tap('#chart .column[data-sum="4"] .hit');
  await waitUntil(
    engine,
    () => document.getElementById('law-sum').value === '4',
    null,
    'sum 4 chosen by a tap on its bar',
  );
  const after = await law();
  check(
    after.label.includes('Summe 4 ') &&
      after.label.includes(`100 Würfen ${share(4)}`) &&
      after.label.includes('8,3\u202f%'),
    `after a tap on 4 the chart is ${JSON.stringify(after)}`,
  );
  say('the convergence chart shows 7, then the sum of the bar tapped');

  // The list of throws: newest first, every throw reached by scrolling.
  const listRows = () =>
    engine.evaluate(() =>
      Array.from(document.querySelectorAll('#throw-list tr'), (row) =>
        Array.from(row.cells, (c) => c.textContent).join(';'),
      ),
    );
  const newestFirst = rows.map(listRowOf).reverse();
  const top = await listRows();
  check(
    top.length > 0 && top.length < 60 && top[0] === newestFirst[0],
    `the list shows ${top.length} rows, first "${top[0]}", the newest "${newestFirst[0]}"`,
  );
  await engine.evaluate(() => {
    const box = document.getElementById('throw-list');
    box.scrollTop = box.scrollHeight;
  });
  await waitUntil(
    engine,
    () => {
      const shown = document.querySelectorAll('#throw-list tr');
      return shown.length > 0 && shown[shown.length - 1].cells[0].textContent === '1';
    },
    null,
    'the first throw at the end of the list',
  );
  const bottom = await listRows();
  check(
    bottom[bottom.length - 1] === newestFirst[newestFirst.length - 1],
    `the list ends at "${bottom[bottom.length - 1]}"`,
  );
  await engine.evaluate(() => {
    document.getElementById('throw-list').scrollTop = 0;
  });
  say(`the list of throws is newest first, ${top.length} of 100 rows made, the first reached`);

  // The keyboard: the chosen sum's list takes its arrows, the list of throws its scrolling
  // keys, and neither throws a die.
  await engine.evaluate(() => document.getElementById('law-sum').focus());
  await engine.press('ArrowDown');
  await waitUntil(
    engine,
    () => document.getElementById('law-sum').value === '5',
    null,
    'ArrowDown on the chosen sum choosing 5',
  );
  await engine.evaluate(() => {
    const box = document.getElementById('throw-list');
    box.scrollTop = 0;
    box.focus();
  });
  await engine.press('PageDown');
  await waitUntil(
    engine,
    () => document.getElementById('throw-list').scrollTop > 0,
    null,
    'PageDown scrolling the list of throws',
  );
  await engine.press('ArrowDown');
  await engine.evaluate(() => {
    document.getElementById('throw-list').scrollTop = 0;
  });
  // The keys were the lists': a throw of theirs would be on the panel by the time the CSV is
  // saved.
  await checkCsv(engine, expected, 'after keys on the lists');
  await waitForThrows(engine, 100);
  say("the chosen sum's list and the list of throws keep their keys");

  await worksheet(engine, 100, expected);

  // A second press stops a run; the blanks typed still throw.
  await engine.click('#many button[data-throws="1000"]');
  await waitUntil(
    engine,
    () => {
      const progress = document.getElementById('many-progress');
      return window.feeding.shown > 250 && !progress.hidden && progress.value > 0;
    },
    null,
    'a run of "1000" going, its progress shown',
  );
  await engine.click('#many button[data-throws="1000"]');
  await waitUntil(engine, runOver, null, 'the run stopped by a second press');
  await waitUntil(
    engine,
    () => window.feeding.shown === window.feeding.typed,
    null,
    'the blanks typed thrown',
  );
  const stopped = await feeding(engine);
  check(stopped.typed < 1100, `a second press did not stop the run: ${stopped.typed} blanks`);
  check(stopped.ahead <= 15, `${stopped.ahead} blanks typed ahead, no place left for Esc`);
  await waitForThrows(engine, stopped.typed);
  keys += ' '.repeat(stopped.typed - 100);
  await checkReading(engine, replayOf(keys), stopped.typed);

  // Esc stops a run and leaves the board, after the blanks typed.
  await engine.click('#many button[data-throws="10000"]');
  await waitUntil(
    engine,
    (n) => window.feeding.shown > n + 10,
    stopped.shown,
    'a run of "10000" going',
  );
  await engine.press('Escape');
  await screenIs(engine, '^Nochmals');
  await waitUntil(engine, runOver, null, 'the run stopped by Esc');
  const escaped = await feeding(engine);
  check(
    escaped.typed < stopped.typed + 10000 && escaped.shown === escaped.typed,
    `Esc: ${escaped.typed - stopped.typed} blanks typed, ${escaped.shown} throws shown`,
  );
  keys += ' '.repeat(escaped.typed - stopped.typed) + '\\e';
  expected = replayOf(keys);
  await waitForPicture(engine, expected.raw, 'end prompt after a run stopped by Esc');
  await checkCsv(engine, expected, 'after the runs stopped');
  check(
    await engine.evaluate(() => document.getElementById('many').hidden),
    'the buttons for many throws stay off the board',
  );
  say(
    `a second press stops a run of "1000" (${stopped.typed - 100} throws), Esc one of ` +
      `"10000" (` +
      `${escaped.typed - stopped.typed}) and leaves the board, the CSV the replay's throws`,
  );

  // "j": a new session, numbered so in the CSV; the panel and the list for it alone.
  await engine.press('j');
  await screenIs(engine, '^Titel');
  await waitForThrows(engine, 0);
  await engine.press('2');
  await waitUntil(
    engine,
    () => !document.getElementById('many').hidden,
    null,
    'the buttons for many throws again',
  );
  await engine.click('#many button[data-throws="10"]');
  await waitForThrows(engine, 10);
  await waitUntil(engine, runOver, null, 'the end of the run of 10');
  keys += 'j2' + ' '.repeat(10);
  expected = replayOf(keys);
  await waitForPicture(engine, expected.raw, 'board after "j", "2" and "10"');
  rows = await checkCsv(engine, expected, 'after "j"');
  const second = rows.slice(-10);
  check(
    second.every((row, i) => row.startsWith(`2;${i + 1};`)) &&
      rows[rows.length - 11].startsWith('1;'),
    `the CSV ends "${rows.slice(-11).join(' / ')}", not with session 2's ten throws`,
  );
  await checkPanel(engine, second, 'after "j"');
  const list = await listRows();
  check(
    JSON.stringify(list) === JSON.stringify(second.map(listRowOf).reverse()),
    `after "j" the list shows ${JSON.stringify(list)}`,
  );
  say(
    `after "j", "10" throws 10: the CSV keeps both sessions (${rows.length} throws), the ` +
      'second numbered 2, the panel and the list its own',
  );
}

// The switch of the dice on mode 2's board of the second session (its 10 throws with the
// seeded sound dice, for all throws as the harness chose): the program's own dice for the
// buttons, at most one throw per hundredth on a clock that runs now, each throw recorded with
// its source in the CSV and the list; "für alle Würfe" off, a typed key throws the program's
// dice whatever the buttons use; the choice remembered by the browser.
async function dieSources(engine) {
  const kept = () => engine.evaluate(() => JSON.parse(localStorage.getItem('augensumme.dice')));
  const pressed = () =>
    engine.evaluate(() =>
      [...document.querySelectorAll('#many [data-source], #dice-all')]
        .filter((b) => b.getAttribute('aria-pressed') === 'true')
        .map((b) => b.textContent.trim()),
    );
  check(
    JSON.stringify(await pressed()) === '["Zufallsgenerator","für alle Würfe"]',
    `the switch shows ${await pressed()}`,
  );
  await engine.evaluate(() => window.runClock());
  await engine.click('#many [data-source="Uhr"]');
  const note = await engine.evaluate(() => document.getElementById('many-source').textContent);
  check(note.includes('10000 Würfe 100 s'), `with the program's dice the page says "${note}"`);
  check((await kept()).many === 'Uhr', `the browser keeps ${JSON.stringify(await kept())}`);
  const before = (await csvRows(engine)).length;
  await engine.evaluate(() => {
    window.throwTimes = [];
    const shown = window.Module.page.throwShown;
    window.Module.page.throwShown = (...args) => {
      window.throwTimes.push(performance.now());
      shown(...args);
    };
  });
  await engine.click('#many button[data-throws="100"]');
  await waitUntil(engine, () => window.throwTimes.length >= 100, null, '100 throws of the clock');
  await waitUntil(engine, runOver, null, 'the end of the run of the clock');
  const times = await engine.evaluate(() => window.throwTimes);
  const seconds = (times[times.length - 1] - times[0]) / 1000;
  // 100 throws reseed from 100 readings of the clock a hundredth apart at least.
  check(
    seconds >= 0.98,
    `100 throws of the program's dice in ${seconds} s: more than one a hundredth`,
  );
  let rows = await csvRows(engine);
  const run = rows.slice(before);
  check(
    run.length === 100 && run.every((row) => row.endsWith(';Uhr')),
    `the run of the clock in the CSV: ${run.length} rows, ${run.filter((r) => !r.endsWith(';Uhr')).length} not "Uhr"`,
  );
  const top = await engine.evaluate(() => document.querySelector('#throw-list tr').textContent);
  check(top.endsWith('Uhr'), `the list's newest row reads "${top}"`);

  // A typed key: with "für alle Würfe" the buttons' dice, without it the program's.
  const typedSource = async () => {
    const n = (await csvRows(engine)).length;
    const shown = await engine.evaluate(shownCount);
    await engine.press(' ');
    await waitForThrows(engine, shown + 1);
    rows = await csvRows(engine);
    check(rows.length === n + 1, `a typed key gave ${rows.length - n} throws`);
    return rows[rows.length - 1].split(';')[5];
  };
  await engine.click('#many [data-source="Zufallsgenerator"]');
  const all = await typedSource();
  await engine.click('#dice-all');
  const own = await typedSource();
  check(
    all === 'Zufallsgenerator' && own === 'Uhr',
    `typed keys threw with "${all}" for all throws and "${own}" without`,
  );
  check(
    JSON.stringify(await kept()) === '{"many":"Zufallsgenerator","forAll":false}',
    `the browser keeps ${JSON.stringify(await kept())}`,
  );
  await engine.click('#dice-all');
  say(
    `the program's dice for the buttons: 100 throws in ${seconds.toFixed(2)} s, each "Uhr" in ` +
      `the CSV and the list; a typed key throws "${all}" for all throws, "${own}" without; the ` +
      'choice kept by the browser',
  );
}

// "Ist dieser Würfel fair?": 20 dots in each of its ten rows, the counts beside them; the
// program's rows as the lesson's copy of its dice gives them (08:00 here).
async function fairness(engine) {
  await waitUntil(
    engine,
    () => document.querySelectorAll('#fairness-chart .fairness-row').length === 10,
    null,
    'the fairness chart',
  );
  const shown = await engine.evaluate(() =>
    [...document.querySelectorAll('#fairness-chart .fairness-row')].map((row) => ({
      label: row.querySelector('.label').textContent,
      counts: row.querySelector('.counts').textContent,
      dots: row.querySelectorAll('circle').length,
      more: [...row.querySelectorAll('text.tick')].map((t) => Number(t.textContent)),
      source: row.dataset.source,
    })),
  );
  for (const row of shown) {
    const stacked = row.more.reduce((a, b) => a + b, 0);
    check(row.dots === 20 || (row.dots < 20 && stacked > 0), `${row.label}: ${row.dots} dots`);
  }
  const eight = shown.find((row) => row.label === 'Uhr, 08:00 Uhr');
  const expected = F.tails(F.clockRuns(8 * 3600 * 100));
  check(
    eight && eight.counts === `unter 3,94: ${expected.below} · über 18,31: ${expected.above}`,
    `the row of 08:00 says "${eight && eight.counts}", the program's dice give ${JSON.stringify(expected)}`,
  );
  check(shown[0].source === 'Zufallsgenerator' && shown[1].source === 'Uhr', "the rows' sources");
  const note = await engine.evaluate(() => document.getElementById('fairness-note').textContent);
  check(/nachgerechnet/.test(note) && /Sekunden/.test(note), `under the chart: "${note}"`);
  say(
    `the fairness chart: ${shown.length} rows of 20 runs; ${shown[0].label} ${shown[0].counts}; ` +
      `08:00 ${eight.counts}, as the program's dice give`,
  );
}

// A PDF's text with its deflated streams inflated (Firefox keeps the page tree in object
// streams), and its images: {width, height, rgb} of each deflated 8-bit RGB one.
function pdfText(pdf) {
  const text = pdf.toString('latin1');
  const parts = [text];
  const images = [];
  const stream = /stream\r?\n/g;
  for (let m; (m = stream.exec(text)) !== null;) {
    const start = m.index + m[0].length;
    const end = text.indexOf('endstream', start);
    if (end < 0) break;
    let data = null;
    try {
      data = zlib.inflateSync(pdf.subarray(start, end));
      parts.push(data.toString('latin1'));
    } catch {
      // not deflated, or not whole: no page tree in it
    }
    const dictionary = text.slice(text.lastIndexOf(' obj', m.index), m.index);
    if (
      data !== null &&
      /\/Subtype\s*\/Image\b/.test(dictionary) &&
      !/\/DecodeParms|\/SMask/.test(dictionary) &&
      /\/BitsPerComponent\s+8\b/.test(dictionary)
    ) {
      const width = Number(/\/Width\s+(\d+)/.exec(dictionary)[1]);
      const height = Number(/\/Height\s+(\d+)/.exec(dictionary)[1]);
      if (data.length === width * height * 3) images.push({width, height, rgb: data});
    }
    stream.lastIndex = end + 'endstream'.length;
  }
  return {text: parts.join('\n'), images};
}

// Where the printed picture, an RGB image of a whole number of the picture's pixels to each,
// differs from the replay's (colour indices and palette).
function pictureDifferences(image, expected) {
  const k = image.width / 640;
  const index = new Map();
  for (let i = 0; i < 16; ++i) index.set(expected.palette.readUIntBE(3 * i, 3), i);
  let count = 0;
  let first = null;
  for (let y = 0; y < 480; ++y) {
    for (let x = 0; x < 640; ++x) {
      const at = 3 * ((y * k + (k >> 1)) * image.width + x * k + (k >> 1));
      if (index.get(image.rgb.readUIntBE(at, 3)) !== expected.indices[y * 640 + x]) {
        count += 1;
        first ??= [x, y];
      }
    }
  }
  return {count, first};
}

// The worksheet laid out for print on an A4 page's width (186 mm within the margins): no
// buttons, the picture whole at 4:3, the table, both charts, chi-squared in words, the date
// and the number of throws, dark on white; one page high. Where the engine prints to PDF: one
// A4 page, with the replay's picture in it pixel for pixel.
async function worksheet(engine, throws, picture) {
  await engine.resize({width: 703, height: 1032});
  // The fairness view is on the sheet once it has run (its runs are thrown once the page is
  // idle).
  await waitUntil(
    engine,
    () => document.querySelectorAll('#fairness-chart .fairness-row').length > 0,
    null,
    'the fairness chart drawn',
  );
  // As "Drucken" does before the browser prints: the sheet filled, its picture drawn.
  await engine.evaluate(() => window.augensummeLesson.prepareSheet());
  const {how, value: sheet} = await engine.printMedia(() => {
    const visible = (e) =>
      e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const picture = document.getElementById('sheet-picture').getBoundingClientRect();
    return {
      buttons: Array.from(document.querySelectorAll('button, select'))
        .filter(visible)
        .map((b) => b.id || b.textContent),
      picture: [picture.width, picture.height],
      sharp: visible(document.getElementById('sharp')),
      shown: ['sheet-table', 'chart', 'law', 'stats-text', 'fairness-chart', 'print-footer'].filter(
        (id) => visible(document.getElementById(id)),
      ),
      footer: document.getElementById('print-footer').textContent,
      height: document.getElementById('print-footer').getBoundingClientRect().bottom,
      background: getComputedStyle(document.body).backgroundColor,
      colour: getComputedStyle(document.body).color,
    };
  });
  await engine.resize({width: 1280, height: 1000});
  check(sheet.buttons.length === 0, `${how}: buttons printed: ${sheet.buttons}`);
  check(
    Math.abs(sheet.picture[0] * 3 - sheet.picture[1] * 4) < 2 &&
      sheet.picture[0] > 300 &&
      !sheet.sharp,
    `${how}: the printed picture is ${sheet.picture}, sharp ${sheet.sharp}`,
  );
  check(sheet.shown.length === 6, `${how}: printed only ${sheet.shown}`);
  check(
    sheet.footer.includes(`${throws} Würfe`) && sheet.footer.includes('24.12.2026'),
    `${how}: the footer reads "${sheet.footer}"`,
  );
  check(
    sheet.background === 'rgb(255, 255, 255)' && sheet.colour === 'rgb(0, 0, 0)',
    `${how}: printed ${sheet.colour} on ${sheet.background}`,
  );
  check(
    sheet.height <= 1032,
    `${how}: the worksheet is ${Math.round(sheet.height)} px high, ` +
      'more than an A4 page within its margins',
  );
  // "Drucken" asks the browser to print once.
  const printed = await engine.evaluate(() => {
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
  say(
    `the worksheet (${how}): "Drucken" prints once; no buttons, the picture whole at ${Math.round(sheet.picture[0])}` +
      ` x ${Math.round(sheet.picture[1])}, table, charts, χ², the fairness chart, date and throws, black on white, ` +
      `${Math.round(sheet.height)} px high of 1032`,
  );
  const replayed = decodePalettedPng(picture.png);
  // The picture for paper, and in the screen's colours when that is chosen.
  for (const [screenColours, palette] of [
    [false, Buffer.from(paperPalette(replayed.palette))],
    [true, replayed.palette],
  ]) {
    const pdf = await printedPdf(engine, screenColours);
    if (pdf === null) {
      say('the engine cannot print to PDF here (its WebDriver has no Print command)');
      return;
    }
    checkPdf(pdf, {indices: replayed.indices, palette}, screenColours);
  }
}

// The sheet printed to PDF, its picture in the screen's colours or for paper.
async function printedPdf(engine, screenColours) {
  await engine.evaluate((on) => {
    document.getElementById('print-screen-colours').checked = on;
    return window.augensummeLesson.prepareSheet();
  }, screenColours);
  try {
    return await engine.pdf();
  } finally {
    await engine.evaluate(() => {
      document.getElementById('print-screen-colours').checked = false;
    });
  }
}

function checkPdf(pdf, expected, screenColours) {
  const {text, images} = pdfText(pdf);
  const pages =
    /\/Type\s*\/Pages\b[^>]*?\/Count\s+(\d+)/s.exec(text) ||
    /\/Count\s+(\d+)[^>]*?\/Type\s*\/Pages\b/s.exec(text);
  const box = /\/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\]/.exec(text);
  check(pages && pages[1] === '1', `the PDF has ${pages && pages[1]} pages`);
  check(
    box && Math.abs(box[1] - 595.3) < 1.5 && Math.abs(box[2] - 841.9) < 1.5,
    `the PDF page is ${box && box.slice(1)} pt, not A4`,
  );
  // The picture whole: an image of the replay's picture, each of its pixels a square.
  const pictures = images.filter(
    (image) => image.width * 3 === image.height * 4 && image.width % 640 === 0,
  );
  check(
    pictures.length === 1,
    `the PDF has ${pictures.length} images of the picture among ` +
      `${images.map((image) => `${image.width} x ${image.height}`)}`,
  );
  const colours = screenColours ? "the screen's colours" : 'the colours for paper';
  const diff = pictureDifferences(pictures[0], expected);
  check(
    diff.count === 0,
    `the printed picture in ${colours}: ${diff.count} pixels differ from the replay's, ` +
      `first ${diff.first}`,
  );
  say(
    `the engine prints the worksheet as a PDF of one A4 page, the picture in it the ` +
      `replay's in ${colours}, ${pictures[0].width} x ${pictures[0].height}`,
  );
}

const server = await serveDirectory(siteDir, 0, {
  prelude: `(${harness})(${FIXED_TIME});(${seededDice})(${DICE_SEED});`,
});
const url = `http://127.0.0.1:${server.address().port}/index.html`;
await runInEngine(
  engineName,
  workDir,
  {viewport: {width: 1280, height: 1000}, cleanUp: () => server.close()},
  async (engine) => {
    await openPage(engine, url, 'lesson');
    await manyThrows(engine);
    await dieSources(engine);
    await fairness(engine);
    await problems.check(engine);
    say('no console errors');
  },
);
