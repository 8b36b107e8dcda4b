// SPDX-License-Identifier: GPL-2.0-or-later
// augensumme.html, the page in one file, opened from file:// with nothing else beside it, in
// one browser engine (chromium, firefox or webkit), the same test for each: the title and mode
// 3's board are the replay's, the CSV download is the replay's throws, a picture saves, throw
// lists pool, and the page asks for no other file. Its size gzipped stays within 1.15 times the
// served page's first load (the files its service worker installs, and the worker itself, each
// gzip -9) and the views the served page loads only when they are opened (the files the worker
// keeps later), which the file must carry.
//
//   node single_file_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {check} from './engines.mjs';
import {DICE_SEED, harness, seededDice} from './harness.mjs';
import {differences, decodePalettedPng} from './picture.mjs';
import {withPrelude} from './serve.mjs';
import {csvLines, csvOfReplay} from './throws.mjs';
import {
  FIXED_TIME,
  Problems,
  pickFiles,
  pictureIs,
  replayer,
  runInEngine,
  stateIs,
  waitFor,
  waitForThrows,
} from './steps.mjs';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const replayOf = replayer(replayTool, workDir);
const say = (text) => console.log(`ok - ${engineName}: ${text}`);

// The file alone in a folder of its own, as on a USB stick, with the tests' prelude in it.
const stick = fs.mkdtempSync(path.join(workDir, 'stick-'));
const file = path.join(stick, 'augensumme.html');
const original = fs.readFileSync(path.join(siteDir, 'augensumme.html'));
fs.writeFileSync(
  file,
  withPrelude(original, `(${harness})(${FIXED_TIME});(${seededDice})(${DICE_SEED});`),
);

await runInEngine(engineName, workDir, {viewport: {width: 1400, height: 1000}}, async (engine) => {
  const gzipped = zlib.gzipSync(original, {level: 9}).length;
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
  say(
    `augensumme.html: ${gzipped} bytes gzipped, within 1.15 x ${first} of the first load + ` +
      `${lazy} of the views loaded on demand (${Math.round(1.15 * first + lazy)})`,
  );

  const problems = new Problems();
  await problems.collect(engine, 'augensumme.html');
  await engine.goto(`file://${file}`);
  await stateIs(engine, 'running');
  await waitFor(engine, () => window.diceSeeded, null, 'the dice seeded');
  await pictureIs(engine, replayOf('').raw, 'title from file://');
  await engine.press('3');
  await waitForThrows(engine, 180);
  await engine.press(' ');
  await waitForThrows(engine, 181);
  const expected = replayOf('3 ');
  await pictureIs(engine, expected.raw, 'board from file://');
  say('from file:// the title and the board after "3" and a blank are the replay\'s');

  const csv = await engine.download('#save-csv', 'click');
  const rows = csvLines(csv.bytes);
  check(
    rows.join('\n') === csvOfReplay(expected.throws).join('\n'),
    "the CSV's throws are not the replay's",
  );
  const png = await engine.download('#save-picture', 'click');
  const saved = decodePalettedPng(png.bytes);
  check(differences(saved.indices, expected.raw).count === 0, 'the saved picture differs');
  say("from file:// the CSV is the replay's throws and the PNG its picture");
  // On a page from file:// WebKitGTK's workers cannot read a File posted to them (any File, on
  // a bare page too: NotReadableError), so the page's worker refuses the CSV ("konnte nicht
  // gelesen werden"): the pooling from file:// is checked in the other engines until the page
  // reads such files without its worker there.
  if (engineName !== 'webkit') {
    await pickFiles(engine, [['single.csv', csv.bytes]]);
    await waitFor(
      engine,
      () => document.querySelectorAll('#pool-rows tr').length === 1,
      null,
      'the CSV pooled',
    );
    say('from file:// the CSV pools');
  }

  // What the page fetched, as the engine's resource timing lists it; a file it could not get
  // is in the harness's record.
  const others = await engine.evaluate(() =>
    performance
      .getEntriesByType('resource')
      .map((entry) => entry.name)
      .filter((name) => !/^(data|blob):/.test(name) && name !== location.href),
  );
  check(others.length === 0, `the page asked for ${others.join(', ')}`);
  check(!(await engine.evaluate(() => !!navigator.serviceWorker?.controller)), 'a service worker');
  check(
    await engine.evaluate(() => document.querySelector('link[rel="manifest"]') === null),
    'a manifest link',
  );
  say('the page asks for no other file, has no manifest and no service worker');
  await problems.check(engine);
  say('no console errors');
});
