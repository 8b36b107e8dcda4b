// SPDX-License-Identifier: GPL-2.0-or-later
// The steps the page's checks take in every engine (over engines.mjs): the replay tool's
// outputs for the tests' clock and dice, waits on the clock for the panel, the picture and its
// name, the CSV and the saved picture against the replay, files handed to the pool as the
// picker or a drop hands them, axe-core's rules, what the pages reported as wrong, and the run
// of a test script with its engine.
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {Failure, check, openEngine, waitUntil} from './engines.mjs';
import {DICE_ARGS} from './harness.mjs';
import {decodePalettedPng, differences, replay, waitForPicture} from './picture.mjs';
import {csvLines, csvOfReplay} from './throws.mjs';

// Each wait ends as soon as its condition holds; the deadlines leave a loaded machine time.
export const DEADLINE_MS = 120000;
// The page's clock stands still at this time of day (the browser runs in UTC); the replay's
// with a tick of 0.
export const CLOCK = '09:30:00.00';
export const FIXED_TIME = Date.UTC(2026, 11, 24, 9, 30, 0);

// The replay's outputs ({raw, throws, png}) for keys at the tests' clock with the tests' dice.
export const replayer = (replayTool, workDir) => (keys) =>
  replay(replayTool, workDir, keys, ['--clock', CLOCK, '--tick-ms', '0', ...DICE_ARGS]);

export const waitFor = (engine, condition, arg, what, timeoutMs = DEADLINE_MS) =>
  waitUntil(engine, condition, arg, what, timeoutMs);

// Loads url and waits until the page is ready, its program running with the tests' dice; the
// console's errors from this load on are the problems' under `what`.
export async function openReadyPage(engine, problems, url, what) {
  await problems.collect(engine, what);
  await engine.goto(url);
  await waitFor(
    engine,
    () =>
      document.body.classList.contains('ready') &&
      document.body.dataset.state === 'running' &&
      window.diceSeeded,
    null,
    `${what}: the page ready`,
  );
}

// Waits until a service worker has the page in its control.
export const workerInControl = (engine) =>
  waitFor(
    engine,
    async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    },
    null,
    'the service worker in control',
  );

export const pictureIs = (engine, expected, what) =>
  waitForPicture(engine, expected, what, () => true, DEADLINE_MS);

export const shownCount = () => Number(document.getElementById('stats-n').textContent);

// Waits for n throws on the panel; fails when there are more.
export async function waitForThrows(engine, n) {
  await waitFor(
    engine,
    (want) => Number(document.getElementById('stats-n').textContent) >= want,
    n,
    `${n} throws on the panel`,
  );
  const count = await engine.evaluate(shownCount);
  check(count === n, `${count} throws on the panel, expected ${n}`);
}

// Waits until the picture's name (its aria-label) matches the pattern's source.
export const screenIs = (engine, pattern) =>
  waitFor(
    engine,
    (source) =>
      new RegExp(source).test(document.getElementById('screen').getAttribute('aria-label')),
    pattern,
    `the picture named /${pattern}/`,
  );

export const stateIs = (engine, state) =>
  waitFor(engine, (s) => document.body.dataset.state === s, state, `the page ${state}`);

// Whether the element is laid out (not hidden, not display: none).
export const visible = (engine, selector) =>
  engine.evaluate((s) => {
    const element = document.querySelector(s);
    return element !== null && element.getClientRects().length > 0;
  }, selector);

// The element's box in the viewport, or null where it is not laid out.
export const boxOf = (engine, selector) =>
  engine.evaluate((s) => {
    const element = document.querySelector(s);
    if (element === null || element.getClientRects().length === 0) return null;
    const {x, y, width, height} = element.getBoundingClientRect();
    return {x, y, width, height};
  }, selector);

export async function csvRows(engine) {
  return csvLines((await engine.download('#save-csv')).bytes);
}

// The CSV download against the replay's throws, row by row; its rows.
export async function checkCsv(engine, expected, what) {
  const rows = await csvRows(engine);
  const wanted = csvOfReplay(expected.throws);
  const first = wanted.findIndex((row, i) => rows[i] !== row);
  check(
    rows.length === wanted.length && first < 0,
    `${what}: the CSV has ${rows.length} throws, the replay ${wanted.length}; first ` +
      `difference at row ${first + 1}: "${rows[first]}", the replay's "${wanted[first]}"`,
  );
  return rows;
}

// The panel's counts of the sums 2 to 12 against these CSV rows.
export async function checkPanel(engine, rows, what) {
  const sums = rows.map((row) => Number(row.split(';')[4]));
  const counts = Array.from({length: 11}, (_, i) => sums.filter((sum) => sum === i + 2).length);
  const shown = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('#stats-rows tr'), (row) =>
      Number(row.cells[1].textContent),
    ),
  );
  check(
    JSON.stringify(shown) === JSON.stringify(counts),
    `${what}: panel counts ${shown}, the replay's ${counts}`,
  );
}

// "Bild speichern": the replay's picture and palette, named by the page's time.
export async function checkSavedPicture(engine, expected, what) {
  const png = await engine.download('#save-picture');
  check(png.name === 'augensumme-2026-12-24-093000.png', `${what}: saved as ${png.name}`);
  const saved = decodePalettedPng(png.bytes);
  check(
    saved.width === 640 && saved.height === 480,
    `${what}: saved ${saved.width} x ${saved.height}`,
  );
  const diff = differences(saved.indices, expected.raw);
  check(diff.count === 0, `${what}: ${diff.count} pixels differ, first ${diff.first}`);
  check(
    saved.palette.equals(decodePalettedPng(expected.png).palette),
    `${what}: the palette is not the replay's`,
  );
}

const axeSource = fs.readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);

// axe-core's violations on the page as it is now, each with the elements it names.
export async function axeViolations(engine) {
  await engine.evaluate((source) => {
    if (window.axe) return;
    const script = document.createElement('script');
    script.textContent = source;
    document.head.append(script);
  }, axeSource);
  return engine.evaluate(async () =>
    (await window.axe.run(document)).violations.map(
      (v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`,
    ),
  );
}

// Files ([name, bytes, lastModified]) as the page gets them: picked in the pool's file input,
// or dropped on the picture (a drag over it first, as a browser sends). A file on disk as
// fileOnDisk gives it, with its time of change, as the file picker does.
export const fileOnDisk = (file, name = path.basename(file)) => [
  name,
  fs.readFileSync(file),
  Math.floor(fs.statSync(file).mtimeMs),
];

const asPayload = (files) =>
  files.map(([name, bytes, modified = 1767312000000]) => [
    name,
    Buffer.from(bytes).toString('base64'),
    modified,
  ]);

export const pickFiles = (engine, files) =>
  engine.evaluate((list) => {
    const transfer = new DataTransfer();
    for (const [name, base64, lastModified] of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name, {lastModified}));
    }
    const input = document.getElementById('pool-files');
    input.files = transfer.files;
    input.dispatchEvent(new Event('change', {bubbles: true}));
  }, asPayload(files));

export const dropFiles = (engine, files) =>
  engine.evaluate((list) => {
    const transfer = new DataTransfer();
    for (const [name, base64, lastModified] of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name, {lastModified}));
    }
    const stage = document.getElementById('stage');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      stage.dispatchEvent(
        new DragEvent(type, {bubbles: true, cancelable: true, dataTransfer: transfer}),
      );
    }
  }, asPayload(files));

// What the pages of a test reported as wrong (the harness's record, which every engine has,
// and the driver's where it has a console), each named by the page it came from.
export class Problems {
  constructor() {
    this.found = [];
    this.loaded = null;
  }

  // Takes the record of the page loaded before, then names the one loaded next.
  async collect(engine, next = null) {
    if (this.loaded !== null) {
      const found = (await engine.evaluate(() => window.pageProblems)) || [];
      this.found.push(...found.map((problem) => `${this.loaded}: ${problem}`));
    }
    this.loaded = next;
  }

  async check(engine) {
    await this.collect(engine);
    this.found.push(...engine.problems);
    if (this.found.length > 0) throw new Failure(this.found.join('\n'));
  }
}

// Runs a test script's body with its engine open, closes both whatever happened, and exits:
// 0, or 1 with the first failure (a failed check by its message, anything else where it
// happened). `options`: the viewport, the engine's device, and what to close besides.
export async function runInEngine(engineName, workDir, options, body) {
  const {viewport = {width: 1280, height: 1000}, device, cleanUp = () => {}} = options;
  let engine = null;
  let failed = false;
  try {
    engine = await openEngine(engineName, workDir, viewport, device);
    await body(engine);
  } catch (error) {
    failed = true;
    console.error(
      `not ok - ${engineName}: ${error instanceof Failure ? error.message : error.stack}`,
    );
  } finally {
    await engine?.close();
    await cleanUp();
  }
  process.exit(failed ? 1 : 0);
}
