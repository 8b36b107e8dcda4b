// SPDX-License-Identifier: GPL-2.0-or-later
// The lesson as a class sees it, in one browser engine (chromium, firefox or webkit), the same
// test for each, with screenshots kept in SHOT_DIR (default: screenshots/ENGINE beside the
// site):
// - projectors (1280 x 720, 1920 x 1080): the panel's share of the width, every chart label and
//   table figure at least 2.2 % of the window's height, no label outside its chart, and each
//   chart shown large with its labels as large and its data live (a throw while it is open);
// - a tablet (1024 x 768): no label outside its chart;
// - a phone (390 x 844): the picture with the keys under it, the statistics and the pooling
//   each on the whole screen, chosen by tabs (MiniBrowser keeps a least window wider than a
//   phone: there the phone's layout is checked at the width the window got, if it is one);
// - the pool: a pupil's link opened here is pooled, kept over a reload, not pooled twice,
//   asked about when the page is left before it is saved, and gone after "Leeren";
// - the pupil's QR code, read back from the engine's drawing by the camera view's decoder;
// - the worksheet laid out for print: every part there, the picture dark on white, the tasks
//   filling the page to its foot; where the engine prints to PDF, one A4 page with the
//   picture for paper in it.
//
//   node classroom_engine_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import jsQR from '../../web/node_modules/jsqr/dist/jsQR.js';
import {Failure, check, clickUntil, openEngine, waitUntil as waitWithin} from './engines.mjs';
import {runOver} from './feeding.mjs';
import {serveDirectory} from './serve.mjs';
import {decodeResult, encodeResult, resultLink} from '../../web/lesson/result_code.js';

const [siteDir, , workDir, engineName] = process.argv.slice(2);
const shots = process.env.SHOT_DIR || path.join(siteDir, '..', 'screenshots', engineName);
fs.mkdirSync(shots, {recursive: true});
const DEADLINE_MS = 120000;
const BACK_ROW = 0.022;
const say = (text) => console.log(`ok - ${engineName}: ${text}`);
const waitUntil = (engine, condition, arg, what) =>
  waitWithin(engine, condition, arg, what, DEADLINE_MS);
const shot = (engine, name) => engine.screenshot(path.join(shots, `${name}.png`));

async function openPage(engine, url) {
  await engine.goto(url);
  await waitUntil(engine, () => document.body.classList.contains('ready'), null, 'page ready');
}

async function throwsShown(engine, n) {
  await waitUntil(
    engine,
    (want) => Number(document.getElementById('stats-n').textContent) >= want,
    n,
    `${n} throws on the panel`,
  );
}

// Every label of the charts in sight and every figure of the tables in sight: its size on the
// screen, and whether it lies within its chart.
function measureLabels(scope) {
  const root = document.querySelector(scope);
  const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const labels = [];
  for (const t of root.querySelectorAll('svg.chart text')) {
    if (!shown(t) || !t.textContent) continue;
    const svg = t.ownerSVGElement;
    const r = t.getBoundingClientRect();
    const s = svg.getBoundingClientRect();
    const px = parseFloat(getComputedStyle(t).fontSize) * svg.getScreenCTM().a;
    const out =
      r.left < s.left - 0.5 ||
      r.right > s.right + 0.5 ||
      r.top < s.top - 0.5 ||
      r.bottom > s.bottom + 0.5;
    labels.push({where: svg.id || 'large', text: t.textContent, px, out});
  }
  const figures = [];
  for (const cell of root.querySelectorAll('#stats-table td, #stats-table th, #pool td')) {
    if (shown(cell))
      figures.push({text: cell.textContent, px: parseFloat(getComputedStyle(cell).fontSize)});
  }
  return {labels, figures, height: innerHeight};
}

function checkLabels(found, what, backRow) {
  const cut = found.labels.filter((l) => l.out);
  check(
    cut.length === 0,
    `${what}: labels outside their chart: ${cut.map((l) => `${l.where} "${l.text}"`)}`,
  );
  check(found.labels.length > 0, `${what}: no chart label in sight`);
  if (!backRow) return;
  const least = BACK_ROW * found.height;
  const small = [...found.labels, ...found.figures].filter((l) => l.px < least);
  check(
    small.length === 0,
    `${what}: smaller than ${least.toFixed(1)} px: ` +
      small.slice(0, 5).map((l) => `"${l.text}" ${l.px.toFixed(1)} px`),
  );
}

// A pupil's result, pooled through its link.
const anna = {id: 'anna42', source: 'uhr', name: 'Anna', counts: [1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1]};

async function projector(engine, url, size) {
  const got = await engine.resize(size);
  const what = `${got.width} x ${got.height}`;
  await engine.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  const share = await engine.evaluate(
    () => document.getElementById('stats').getBoundingClientRect().width / innerWidth,
  );
  check(share >= 0.28, `${what}: the panel takes ${(100 * share).toFixed(0)} % of the width`);
  const found = await engine.evaluate(measureLabels, '#stats');
  checkLabels(found, what, true);
  await shot(engine, `projector-${got.width}x${got.height}`);
  // Each chart large, live: a throw while it is open is in it. The views that come once the
  // page is idle (the pool's, the fairness view) bring their buttons then.
  await waitUntil(
    engine,
    () => document.querySelectorAll('.show-large').length === 5,
    null,
    `${what}: the five charts' buttons`,
  ).catch(() => {}); // the check below says which are there
  const charts = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('.show-large'), (b) => b.dataset.chart).filter(
      (id) => document.getElementById(id === 'bars' ? 'chart' : id).getClientRects().length > 0,
    ),
  );
  check(charts.length === 5, `${what}: charts to show large: ${charts}`);
  for (const chart of charts) {
    await clickUntil(
      engine,
      `.show-large[data-chart="${chart}"]`,
      () => !document.getElementById('large-view').hidden,
      null,
      `${chart} large`,
      DEADLINE_MS,
    );
    await engine.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
    const large = await engine.evaluate(measureLabels, '#large-view');
    checkLabels(large, `${what}, ${chart} large`, true);
    const before = await engine.evaluate(() => document.querySelector('#large-view svg').innerHTML);
    if (chart === 'bars' || chart === 'law') {
      // The close button holds the focus; a letter is a key of the program: a throw.
      const n = await engine.evaluate(() => Number(document.getElementById('stats-n').textContent));
      await engine.press('x');
      await throwsShown(engine, n + 1);
      await waitUntil(
        engine,
        (old) => document.querySelector('#large-view svg').innerHTML !== old,
        before,
        `${chart} large drawn again after a throw`,
      );
    }
    await shot(engine, `large-${chart}-${got.width}x${got.height}`);
    await engine.click('#large-view .large-head button');
    // Closed, and out of full screen: a click while the browser still leaves it may reach
    // nothing of the page (WebKit), as a person's would not come that soon.
    await waitUntil(
      engine,
      () => document.getElementById('large-view').hidden && !document.fullscreenElement,
      null,
      'closed',
    );
  }
  say(
    `${what}: panel ${(100 * share).toFixed(0)} % wide, ${found.labels.length} labels and ` +
      `${found.figures.length} figures at least ${(BACK_ROW * found.height).toFixed(1)} px, none ` +
      `cut; ${charts.length} charts shown large and live`,
  );
}

async function tablet(engine) {
  const got = await engine.resize({width: 1024, height: 768});
  await engine.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  // The panel starts folded on a tablet: opened, as a teacher would.
  if (await engine.evaluate(() => document.body.classList.contains('stats-off'))) {
    await engine.click('#show-stats');
  }
  await engine.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  checkLabels(await engine.evaluate(measureLabels, '#stats'), 'tablet', false);
  await shot(engine, `tablet-${got.width}x${got.height}`);
  say(`tablet ${got.width} x ${got.height}: no label outside its chart`);
}

async function phone(engine) {
  const got = await engine.resize({width: 390, height: 844});
  const layout = await engine.evaluate(
    () => getComputedStyle(document.getElementById('tabs')).display !== 'none',
  );
  if (!layout) {
    say(`the window keeps ${got.width} x ${got.height}, no phone: tabs not checked here`);
    return;
  }
  const boxes = () => {
    const box = (id) => {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      return {
        shown: e.getClientRects().length > 0,
        top: r.top,
        bottom: r.bottom,
        height: r.height,
        width: r.width,
      };
    };
    return {
      stage: box('stage'),
      keys: box('keys'),
      stats: box('stats'),
      pool: box('pool'),
      table: box('stats-table'),
      h: innerHeight,
      w: innerWidth,
    };
  };
  for (const tab of ['picture', 'stats', 'pool']) {
    await engine.tap(`#tab-${tab}`);
    await engine.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
    const b = await engine.evaluate(boxes);
    if (tab === 'picture') {
      check(
        b.stage.shown && b.keys.shown && !b.stats.shown,
        `phone, picture: ${JSON.stringify(b)}`,
      );
      check(b.keys.top >= b.stage.bottom - 1, 'phone: the keys are not under the picture');
    } else {
      check(!b.stage.shown && b.stats.shown, `phone, ${tab}: ${JSON.stringify(b)}`);
      check(
        b.stats.width >= b.w - 1 && b.stats.height >= 0.85 * b.h,
        `phone, ${tab}: the panel is ${b.stats.width} x ${b.stats.height} of ${b.w} x ${b.h}`,
      );
      check(
        tab === 'pool' ? b.pool.shown && !b.table.shown : !b.pool.shown && b.table.shown,
        `phone, ${tab}: pool ${b.pool.shown}, table ${b.table.shown}`,
      );
    }
    if (tab === 'stats')
      checkLabels(await engine.evaluate(measureLabels, '#stats'), 'phone', false);
    await shot(engine, `phone-${tab}`);
  }
  await engine.tap('#tab-picture');
  say(
    `phone ${got.width} x ${got.height}: picture with keys under it, statistics, pooling by tabs`,
  );
}

const poolRows = () =>
  Array.from(document.querySelectorAll('#pool-rows tr'), (r) => [
    r.cells[0].textContent,
    r.cells[1].textContent,
  ]);

async function keptPool(engine, base) {
  const link = resultLink(base, encodeResult(anna));
  await openPage(engine, link);
  await waitUntil(
    engine,
    (n) => document.querySelectorAll('#pool-rows tr').length === n,
    1,
    'pooled',
  );
  check(!(await engine.evaluate(() => location.hash)), 'the link stays in the address');
  // Whether leaving the page now would ask first.
  const quiet = () => {
    const event = new Event('beforeunload', {cancelable: true});
    window.dispatchEvent(event);
    return !event.defaultPrevented;
  };
  await waitUntil(engine, quiet, null, 'a saved pool leaves without a question');
  // A file taken now is not yet written when the page is left at once: it asks.
  const asked = await engine.evaluate(() => {
    const input = document.getElementById('pool-files');
    const transfer = new DataTransfer();
    transfer.items.add(new File(['Wurf;Würfel 1;Würfel 2;Summe\n1;3;4;7\n'], 'ben.csv'));
    return new Promise((resolve) => {
      new MutationObserver((records, observer) => {
        observer.disconnect();
        const event = new Event('beforeunload', {cancelable: true});
        window.dispatchEvent(event);
        resolve(event.defaultPrevented);
      }).observe(document.getElementById('pool-total'), {childList: true});
      input.files = transfer.files;
      input.dispatchEvent(new Event('change'));
    });
  });
  check(asked, 'leaving the page before the pool is saved does not ask');
  await waitUntil(engine, quiet, null, 'the pool with ben.csv saved');
  await engine.evaluate(() => new Promise((r) => setTimeout(r, 200)));
  // Kept over a reload (the page opened anew, without the link), and the link again is refused.
  await openPage(engine, base);
  await waitUntil(
    engine,
    (n) => document.querySelectorAll('#pool-rows tr').length === n,
    2,
    'kept',
  );
  const rows = await engine.evaluate(poolRows);
  check(
    JSON.stringify(rows) ===
      JSON.stringify([
        ['Anna', '36'],
        ['ben.csv', '1'],
      ]),
    `after a reload the pool holds ${JSON.stringify(rows)}`,
  );
  await engine.goto(link);
  await waitUntil(
    engine,
    () => /schon gesammelt/.test(document.getElementById('pool-status').textContent),
    null,
    'the link again refused',
  );
  check((await engine.evaluate(poolRows)).length === 2, 'a link opened twice is pooled twice');
  say("a pupil's link pooled, kept over a reload, not pooled twice; leaving unsaved asks");
}

async function emptied(engine, base) {
  await engine.click('#pool-clear');
  await waitUntil(
    engine,
    () => {
      const event = new Event('beforeunload', {cancelable: true});
      window.dispatchEvent(event);
      return document.querySelectorAll('#pool-rows tr').length === 0 && !event.defaultPrevented;
    },
    null,
    'the emptied pool saved',
  );
  await openPage(engine, base);
  // What the device kept is back once the panel's restore has ended.
  await engine.evaluate(() => window.augensummeLesson.pool.restored);
  const rows = await engine.evaluate(poolRows);
  check(rows.length === 0, `after "Leeren" and a reload the pool holds ${JSON.stringify(rows)}`);
  say('"Leeren" empties the kept pool too');
}

// The pupil's code as the engine draws it, its pixels read by the camera view's decoder.
async function pupilCode(engine) {
  await engine.click('#show-code');
  await waitUntil(engine, () => !!document.querySelector('#code-picture path'), null, 'QR code');
  const drawn = await engine.evaluate(async () => {
    const svg = document.getElementById('code-picture');
    const text = new XMLSerializer().serializeToString(svg);
    const image = new Image();
    image.src = URL.createObjectURL(new Blob([text], {type: 'image/svg+xml'}));
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 400;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0, 400, 400);
    return {
      pixels: Array.from(context.getImageData(0, 0, 400, 400).data),
      text: svg.dataset.text,
      link: document.getElementById('code-link').value,
      n: Number(document.getElementById('stats-n').textContent),
      counts: Array.from(document.querySelectorAll('#stats-rows tr'), (r) =>
        Number(r.cells[1].textContent),
      ),
    };
  });
  await shot(engine, 'pupil-code');
  await engine.click('#code-close');
  const read = jsQR(Uint8ClampedArray.from(drawn.pixels), 400, 400);
  check(read && read.data === drawn.link, `the QR code reads "${read && read.data}", not its link`);
  const result = decodeResult(read.data);
  check(
    result.n === drawn.n && JSON.stringify(result.counts) === JSON.stringify(drawn.counts),
    `the code carries ${result.n} throws ${result.counts}, the panel ${drawn.n} ${drawn.counts}`,
  );
  // The code's source is the session's: its throws' sources as the throw list gives them.
  const sources = await engine.evaluate(() => window.augensummeLesson.lesson.sessionSources());
  const want =
    sources.Uhr && sources.Zufallsgenerator
      ? 'gemischt'
      : sources.Zufallsgenerator
        ? 'generator'
        : 'uhr';
  check(
    result.source === want && /^[0-9a-z]{6}$/.test(result.id) && result.name === '',
    `the code's source, id and name: ${JSON.stringify(result)}`,
  );
  say(
    `the pupil's QR code, as drawn here, reads back as the panel's ${result.n} throws, ` +
      `its source "${result.source}" the session's`,
  );
}

// The sheet laid out for print on an A4 page's width within its margins (186 x 268 mm).
async function worksheet(engine) {
  await engine.resize({width: 703, height: 1032});
  await engine.evaluate(() => window.augensummeLesson.prepareSheet());
  const {how, value: sheet} = await engine.printMedia(() => {
    const shown = (e) =>
      e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const parts = [
      'sheet-head',
      'sheet-picture',
      'stats-text',
      'sheet-table',
      'chart',
      'law',
      'pool',
      'sheet-tasks',
      'print-footer',
    ];
    const canvas = document.getElementById('sheet-picture');
    const corner = Array.from(canvas.getContext('2d').getImageData(0, 0, 1, 1).data);
    const sheetBox = document.getElementById('stats').getBoundingClientRect();
    const answers = Array.from(
      document.querySelectorAll('#sheet-tasks .answer'),
      (a) => a.getBoundingClientRect().height,
    );
    return {
      missing: parts.filter((id) => !shown(document.getElementById(id))),
      buttons: Array.from(document.querySelectorAll('button, select, input')).filter(shown).length,
      tasks: document.querySelectorAll('#sheet-tasks li').length,
      answers,
      corner,
      source: document.getElementById('sheet-source').textContent,
      foot: document.getElementById('print-footer').getBoundingClientRect().bottom - sheetBox.top,
      height: sheetBox.height,
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
  check(sheet.missing.length === 0, `${how}: not on the sheet: ${sheet.missing}`);
  check(sheet.buttons === 0, `${how}: ${sheet.buttons} controls printed`);
  check(
    sheet.tasks === 5 && sheet.answers.every((h) => h >= 15),
    `${how}: tasks ${sheet.tasks}, answer room ${sheet.answers}`,
  );
  check(
    sheet.corner.join() === '255,255,255,255',
    `${how}: the picture's ground is ${sheet.corner}`,
  );
  check(sheet.source.includes('Uhr'), `${how}: the source reads "${sheet.source}"`);
  check(sheet.background === 'rgb(255, 255, 255)', `${how}: printed on ${sheet.background}`);
  // No empty third: the sheet's foot is at the page's.
  check(
    sheet.foot >= 0.95 * sheet.height && sheet.foot <= sheet.height + 1,
    `${how}: the sheet ends at ${Math.round(sheet.foot)} px of ${Math.round(sheet.height)}`,
  );
  const pdf = await engine.pdf();
  await engine.resize({width: 1280, height: 800});
  if (pdf === null) {
    say(
      `the sheet (${how}): every part, five tasks, the picture on white, to the page's foot; ` +
        'the engine cannot print to PDF here',
    );
    return;
  }
  fs.writeFileSync(path.join(shots, 'worksheet.pdf'), pdf);
  const text = pdf.toString('latin1');
  const inflated = [text];
  for (const m of text.matchAll(/stream\r?\n/g)) {
    const start = m.index + m[0].length;
    try {
      inflated.push(
        zlib.inflateSync(pdf.subarray(start, text.indexOf('endstream', start))).toString('latin1'),
      );
    } catch {
      // not deflated
    }
  }
  const all = inflated.join('\n');
  const pages =
    /\/Type\s*\/Pages\b[^>]*?\/Count\s+(\d+)/s.exec(all) ||
    /\/Count\s+(\d+)[^>]*?\/Type\s*\/Pages\b/s.exec(all);
  check(pages && pages[1] === '1', `the PDF has ${pages && pages[1]} pages`);
  const images = [...all.matchAll(/\/Width\s+(\d+)[\s\S]{0,200}?\/Height\s+(\d+)/g)].map(
    (m) => `${m[1]}x${m[2]}`,
  );
  check(images.includes('640x480'), `the PDF's images: ${images}`);
  say(`the sheet (${how}) and its PDF: one A4 page, every part, five tasks, the picture for paper`);
}

const server = await serveDirectory(siteDir);
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const engine = await openEngine(engineName, workDir, {width: 1280, height: 720});
let failed = false;
try {
  await keptPool(engine, base);
  // Throws of this page: mode 2, a hundred at once.
  await engine.press('2');
  await waitUntil(engine, () => !document.getElementById('many').hidden, null, 'mode 2');
  await engine.click('#many button[data-throws="100"]');
  await throwsShown(engine, 100);
  await waitUntil(engine, runOver, null, 'the run of 100 ended');
  for (const size of [
    {width: 1280, height: 720},
    {width: 1920, height: 1080},
  ]) {
    await projector(engine, base, size);
  }
  await tablet(engine);
  await phone(engine);
  await engine.resize({width: 1280, height: 800});
  await pupilCode(engine);
  await worksheet(engine);
  await emptied(engine, base);
  check(engine.problems.length === 0, engine.problems.join('\n'));
} catch (error) {
  failed = true;
  console.error(
    `not ok - ${engineName}: ${error instanceof Failure ? error.message : error.stack}`,
  );
} finally {
  await engine.close();
  server.close();
}
process.exit(failed ? 1 : 0);
