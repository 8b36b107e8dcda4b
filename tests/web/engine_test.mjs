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
import {check} from './engines.mjs';
import {harness, DICE_SEED, seededDice} from './harness.mjs';
import {serveDirectory, withPrelude} from './serve.mjs';
import {csvOfReplay} from './throws.mjs';
import {
  FIXED_TIME,
  Problems,
  checkPanel as checkPanelRows,
  checkSavedPicture,
  pictureIs as waitForPicture,
  replayer,
  runInEngine,
  visible,
  waitFor as waitUntil,
  waitForThrows,
} from './steps.mjs';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const replayOf = replayer(replayTool, workDir);

// The panel's counts of the sums 2 to 12 against the replay's last n throws.
const checkPanel = (engine, throws, n) =>
  checkPanelRows(engine, csvOfReplay(throws).slice(-n), `the last ${n} throws`);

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

const prelude = `(${harness})(${FIXED_TIME});(${seededDice})(${DICE_SEED});`;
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
await runInEngine(
  engineName,
  workDir,
  {viewport: {width: 1280, height: 1000}, cleanUp: () => server.close()},
  async (engine) => {
    const problems = new Problems();
    for (const [name, url] of forms) {
      form = name;
      await problems.collect(engine, `${name} without the features`);
      await lacking(engine, url);
      await problems.collect(engine, name);
      await classroom(engine, url);
    }
    await problems.check(engine);
    console.log('ok - no console errors');
  },
);
