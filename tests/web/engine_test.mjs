// SPDX-License-Identifier: GPL-2.0-or-later
// The page's main paths in one browser engine (chromium, firefox or webkit), the same test for
// each: the title and the board equal the replay tool's pictures for the same keys and clock,
// a tap on "3" and on the picture throw, the statistics panel counts the replay's throws, the
// saved picture is the replay's, the keyboard works, and nothing is reported as an error. The
// page opens first as in a browser without CompressionStream, full screen and service workers:
// it hides full screen and still saves the picture. All of it twice: the page served over
// HTTP, and augensumme.html, the page in one file, opened from file://.
//
//   node engine_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {Failure, check, openEngine, waitUntil as waitWithin} from './engines.mjs';
import {
  decodePalettedPng,
  differences,
  replay,
  waitForPicture as pictureWithin,
} from './picture.mjs';
import {harness, DICE_ARGS, DICE_SEED, seededDice} from './harness.mjs';
import {serveDirectory, withPrelude} from './serve.mjs';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
// The page's clock stands still at this time of day (the browser runs in UTC); the replay's
// with a tick of 0.
const clock = '09:30:00.00';
const fixedTime = Date.UTC(2026, 11, 24, 9, 30, 0);
// Each wait ends as soon as its condition holds; the deadlines leave a loaded machine time.
const DEADLINE_MS = 60000;
const waitForPicture = (engine, expected, what) =>
  pictureWithin(engine, expected, what, () => true, DEADLINE_MS);
const replayOf = (keys) =>
  replay(replayTool, workDir, keys, ['--clock', clock, '--tick-ms', '0', ...DICE_ARGS]);

function sumCounts(throwLines) {
  const counts = new Array(11).fill(0);
  for (const line of throwLines) counts[Number(line.split(' ')[3]) - 2] += 1;
  return counts;
}

const waitUntil = (engine, condition, arg, what, timeoutMs = DEADLINE_MS) =>
  waitWithin(engine, condition, arg, what, timeoutMs);

const visible = (engine, selector) =>
  engine.evaluate((s) => {
    const element = document.querySelector(s);
    return element !== null && element.getClientRects().length > 0;
  }, selector);

async function waitForThrows(engine, n) {
  const shown = () => Number(document.getElementById('stats-n').textContent);
  await waitUntil(
    engine,
    (want) => Number(document.getElementById('stats-n').textContent) >= want,
    n,
    `${n} throws on the panel`,
  );
  const count = await engine.evaluate(shown);
  check(count === n, `${count} throws on the panel, expected ${n}`);
}

// The panel's counts of the sums 2 to 12 against the replay's last n throws.
async function checkPanel(engine, throws, n) {
  const expected = sumCounts(throws.trim().split('\n').slice(-n));
  const shown = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('#stats-rows tr'), (row) =>
      Number(row.cells[1].textContent),
    ),
  );
  check(
    JSON.stringify(shown) === JSON.stringify(expected),
    `panel counts ${shown}, the replay's ${expected}`,
  );
}

async function checkSavedPicture(engine, expected, what) {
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

const running = () => document.body.dataset.state === 'running';
// The controls are laid out once the program's first picture is up and the lesson around it
// has come.
const ready = () => document.body.classList.contains('ready');

let form = ''; // which page the checks are on
const say = (text) => console.log(`ok - ${form}: ${text}`);

// Without the features an older browser lacks: no full screen button, the picture saved all
// the same.
async function lacking(engine, url) {
  await engine.goto(`${url}?without=CompressionStream,fullscreen,serviceWorker`);
  await waitUntil(engine, running, null, 'the page running');
  await waitForPicture(engine, replayOf('').raw, 'title without the features');
  await waitUntil(engine, ready, null, 'the controls laid out');
  check(
    !(await visible(engine, '#fullscreen')),
    'the full screen button is shown without ' + 'full screen',
  );
  check(
    await engine.evaluate(() => !document.getElementById('save-picture').disabled),
    '"Bild speichern" is disabled without CompressionStream',
  );
  await checkSavedPicture(engine, replayOf(''), 'saved without CompressionStream');
  say(
    'without CompressionStream, full screen and service workers the page ' +
      'runs, hides "Vollbild" and saves the replay\'s picture',
  );
}

async function classroom(engine, url) {
  await engine.goto(url);
  await waitUntil(engine, running, null, 'the page running');
  await waitForPicture(engine, replayOf('').raw, 'title');
  await waitUntil(engine, ready, null, 'the controls laid out');
  const canFill = await engine.evaluate(() => !!document.getElementById('stage').requestFullscreen);
  check(
    (await visible(engine, '#fullscreen')) === canFill,
    canFill
      ? '"Vollbild" hidden although full screen is there'
      : '"Vollbild" shown without full screen',
  );
  say("the title is the replay's, pixel for pixel");

  if (!(await visible(engine, '#keys button[data-key="3"]'))) await engine.tap('#show-keys');
  await engine.tap('#keys button[data-key="3"]');
  await waitForThrows(engine, 180);
  const board = replayOf('3');
  await waitForPicture(engine, board.raw, 'board after a tap on "3"');
  await checkPanel(engine, board.throws, 180);
  say(
    'a tap on "3": the replay\'s board after mode 3\'s 180 throws, and its ' +
      'counts on the panel',
  );

  const picture = await engine.evaluate(() =>
    document.getElementById('sharp').getClientRects().length ? '#sharp' : '#screen',
  );
  await engine.tap(picture);
  await waitForThrows(engine, 181);
  const tapped = replayOf('3 ');
  await waitForPicture(engine, tapped.raw, 'board after a tap on the picture');
  await checkPanel(engine, tapped.throws, 181);
  say("a tap on the picture throws once more: the replay's board and counts");

  await checkSavedPicture(engine, tapped, 'saved picture');
  say('"Bild speichern" saves the replay\'s PNG picture and palette, named by the time');

  await engine.press('Escape');
  await waitForPicture(engine, replayOf('3 \\e').raw, 'end prompt after Esc');
  await engine.press('j');
  await waitForPicture(engine, replayOf('3 \\ej').raw, 'title after "j"');
  await engine.press('3');
  await waitForThrows(engine, 180);
  const again = replayOf('3 \\ej3');
  await waitForPicture(engine, again.raw, 'board after "3" typed');
  await checkPanel(engine, again.throws, 180);
  say(
    'typed Esc, "j" and "3": the end prompt, the title and a new board, the ' +
      "replay's, the panel emptied for the new run",
  );
}

const prelude = `(${harness})(${fixedTime});(${seededDice})(${DICE_SEED});`;
const server = await serveDirectory(siteDir, 0, {prelude});
// The one file alone in a folder, as on a USB stick, with the prelude written into it.
const stick = fs.mkdtempSync(path.join(workDir, 'stick-'));
const single = path.join(stick, 'augensumme.html');
fs.writeFileSync(
  single,
  withPrelude(fs.readFileSync(path.join(siteDir, 'augensumme.html')), prelude),
);
const forms = [
  ['served page', `http://127.0.0.1:${server.address().port}/index.html`],
  ['augensumme.html from file://', `file://${single}`],
];
let engine = null;
let failed = false;
try {
  engine = await openEngine(engineName, workDir, {width: 1280, height: 1000});
  const problems = [];
  const pageProblems = async () => {
    const found = await engine.evaluate(() => window.pageProblems);
    problems.push(...found.map((problem) => `${form}: ${problem}`));
  };
  for (const [name, url] of forms) {
    form = name;
    await lacking(engine, url);
    await pageProblems();
    await classroom(engine, url);
    await pageProblems();
  }
  problems.push(...engine.problems);
  if (problems.length > 0) throw new Failure(problems.join('\n'));
  console.log('ok - no console errors');
} catch (error) {
  failed = true;
  // A failed check says what differs; anything else where it happened.
  console.error(
    `not ok - ${engineName}: ${error instanceof Failure ? error.message : error.stack}`,
  );
} finally {
  await engine?.close();
  server.close();
}
process.exit(failed ? 1 : 0);
