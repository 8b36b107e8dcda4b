// SPDX-License-Identifier: GPL-2.0-or-later
// The page around the program in one browser engine (chromium, firefox or webkit), the same
// test for each: a phone taps the program's keys, the statistics and the downloads agree with
// the replay tool for the same keys and clock, the browser keeps its own keys, full screen
// scales sharply, and the page opens again with the network gone. (Many throws, the lists and
// the worksheet are the lesson test's.)
//
// Where an engine cannot do something the test does what it can, and says so in its output:
// only Chromium emulates a phone (touch, three device pixels; elsewhere the window alone has
// its size, and the key buttons are shown as its width shows them), so only there the landscape phone puts the
// buttons beside the picture; MiniBrowser's window keeps a least width wider than a phone's;
// only Playwright's keys are sure to reach the page alone (through a WebDriver F5 or Ctrl+R
// may reload the page, F11 fill the screen), so the browser's own keys are tried in Chromium;
// headless Firefox refuses full screen; Firefox's Enter through WebDriver BiDi presses no
// button, on any page.
//
//   node page_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine} from './engines.mjs';
import {DICE_SEED, harness, seededDice} from './harness.mjs';
import {serveDirectory} from './serve.mjs';
import {csvLines, csvOfReplay} from './throws.mjs';
import {
  boxOf,
  checkCsv,
  checkPanel,
  checkSavedPicture,
  FIXED_TIME,
  openReadyPage,
  pictureIs,
  Problems,
  replayer,
  runInEngine,
  screenIs,
  stateIs,
  visible,
  waitFor,
  waitForThrows,
  workerInControl,
} from './steps.mjs';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const replayOf = replayer(replayTool, workDir);
const say = (text) => console.log(`ok - ${engineName}: ${text}`);

// Whichever canvas shows the picture (the exact one stays below the sharp one, focusable).
const SHOWN_PICTURE = '#stage:not(.sharp) #screen, #stage.sharp #sharp';

// Whether the document scrolls in either direction.
const scrolls = (engine) =>
  engine.evaluate(() => {
    const e = document.scrollingElement;
    return e.scrollHeight > window.innerHeight || e.scrollWidth > window.innerWidth;
  });

// Notes the picture's scale when it is first put on the canvas, before the page's controls
// are laid out: they must not move it.
function noteFirstScale() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.firstScale === undefined) window.firstScale = this.canvas.dataset.scale;
  };
}

async function checkScaleKept(engine) {
  const [first, now] = await engine.evaluate(() => [
    window.firstScale,
    document.getElementById('screen').dataset.scale,
  ]);
  check(first !== undefined && first === now, `the picture's scale went from ${first} to ${now}`);
}

const prelude = `(${harness})(${FIXED_TIME});(${seededDice})(${DICE_SEED});(${noteFirstScale})();`;
const problems = new Problems();

const openPage = (engine, url, what) => openReadyPage(engine, problems, url, what);

const key = (name) => `#keys button[data-key="${name}"]`;

async function phone(url) {
  const size = {width: 390, height: 844};
  const engine = await openEngine(engineName, workDir, size, {touch: true, scale: 3});
  try {
    const got = await engine.resize(size);
    await openPage(engine, url, 'phone');

    // Portrait: the picture the full width, the key buttons below it, nothing scrolls.
    // (Where the window is a phone's width the keys are shown without the switch.)
    if (!(await visible(engine, '#keys'))) {
      await engine.tap('#show-keys');
      await waitFor(engine, () => document.body.classList.contains('keys-on'), null, 'the keys');
    }
    const stage = await boxOf(engine, SHOWN_PICTURE);
    check(
      Math.abs(stage.width - got.width) < 1,
      `picture ${stage.width} px wide, expected ${got.width}`,
    );
    const buttons = await engine.evaluate(() =>
      Array.from(document.querySelectorAll('#keys button'), (b) => {
        const {x, y, width, height} = b.getBoundingClientRect();
        return {label: b.textContent, x, y, width, height};
      }),
    );
    check(buttons.length === 7, `${buttons.length} key buttons`);
    for (const b of buttons) {
      check(
        b.width >= 44 && b.height >= 44 && b.y >= stage.y + stage.height - 1,
        `key button "${b.label}" at ${JSON.stringify(b)}`,
      );
    }
    check(!(await scrolls(engine)), 'the portrait page scrolls');
    await checkScaleKept(engine);
    const device = engine.touch ? '' : ` (not emulated: a window ${got.width} px wide)`;
    say(
      `portrait phone${device}: the picture the full width, 7 buttons of 44 px below, ` +
        'no scrolling',
    );

    // "3" from its button, then a tap on the picture: one throw more.
    await engine.evaluate(() => {
      window.panelUpdates = 0;
      new MutationObserver((records) => {
        window.panelUpdates += records.length;
      }).observe(document.getElementById('stats-n'), {childList: true});
    });
    await engine.tap(key('3'));
    await waitForThrows(engine, 180);
    const updates = await engine.evaluate(() => window.panelUpdates);
    check(updates === 1, `the panel was updated ${updates} times in mode 3's run, expected once`);
    const afterRun = await engine.evaluate(() => document.getElementById('announce').textContent);
    await engine.tap(SHOWN_PICTURE);
    await waitForThrows(engine, 181);
    const expected = replayOf('3 ');
    await pictureIs(engine, expected.raw, 'board after "3" and a tap');
    say(
      'tapping "3" and the picture gives the replay\'s picture for the same clock; ' +
        "the panel is updated once for mode 3's 180 throws",
    );

    const rows = await checkCsv(engine, expected, 'after "3" and a tap');
    await checkPanel(engine, rows, 'after "3" and a tap');
    const csv = await engine.download('#save-csv');
    check(/^augensumme-\d{4}-\d\d-\d\d-\d{6}\.csv$/.test(csv.name), `CSV named ${csv.name}`);
    say("the panel's counts and the CSV are the replay's throws");

    const last = expected.throws.trim().split('\n').pop().split(' ');
    const announced = await engine.evaluate(() => document.getElementById('announce').textContent);
    check(
      announced === `Wurf ${last[0]}: Würfel 1: ${last[1]}, Würfel 2: ${last[2]}, Summe ${last[3]}`,
      `announced "${announced}"`,
    );
    check(/^180 Würfe\./.test(afterRun), `after mode 3's run announced "${afterRun}"`);
    check(
      await engine.evaluate(() =>
        /^Spielbrett/.test(document.getElementById('screen').getAttribute('aria-label')),
      ),
      'the picture does not name the board',
    );
    say("each throw and mode 3's run are announced; the picture names its screen");

    await checkSavedPicture(engine, expected, 'saved picture');
    say('"Bild speichern" gives the replay\'s PNG picture and palette, named by the time');

    // Mode 3 after its run: "10" adds ten throws, as ten blanks would. On a phone the panel
    // has the screen to itself: its tab first, then the picture's again.
    await engine.tap('#tab-stats');
    await engine.tap('#many button[data-throws="10"]');
    await waitForThrows(engine, 191);
    await engine.tap('#tab-picture');
    const ten = replayOf('3 ' + ' '.repeat(10));
    await pictureIs(engine, ten.raw, 'mode 3 after "10"');
    await checkCsv(engine, ten, 'after "10" in mode 3');
    say('"10" in mode 3 after its run gives the replay\'s throws for ten blanks');

    // Landscape: the buttons beside the picture (on a touch screen), still no scrolling.
    const wide = await engine.resize({width: 844, height: 390});
    if (engine.touch) {
      await waitFor(
        engine,
        (shown) => {
          const picture = document.querySelector(shown).getBoundingClientRect();
          const keys = document.getElementById('keys').getBoundingClientRect();
          return keys.x >= picture.right - 1;
        },
        SHOWN_PICTURE,
        'the keys beside the picture',
      );
    }
    await waitFor(
      engine,
      ({width, height}) => window.innerWidth === width && window.innerHeight === height,
      wide,
      'the landscape layout',
    );
    check(!(await scrolls(engine)), 'the landscape page scrolls');
    say(
      engine.touch
        ? 'landscape phone: the buttons beside the picture, no scrolling'
        : `landscape ${wide.width} x ${wide.height} (no touch screen, so the buttons stay ` +
            'below): no scrolling',
    );

    // "Esc", "j" and "n" from their buttons: the end prompt, the title again, the end. (A
    // window as wide, without a touch screen, has them below the picture, out of sight: they
    // are pressed in its portrait then.)
    if (!engine.touch) await engine.resize(size);
    await engine.tap(key('Escape'));
    await screenIs(engine, '^Nochmals');
    await pictureIs(engine, replayOf('3 ' + ' '.repeat(10) + '\\e').raw, 'end prompt from "Esc"');
    await engine.tap(key('j'));
    await screenIs(engine, '^Titel');
    await engine.tap(key('2'));
    await screenIs(engine, '^Spielbrett \\(ohne Pausen\\)');
    await engine.tap(key('Escape'));
    await screenIs(engine, '^Nochmals');
    await engine.tap(key('n'));
    await stateIs(engine, 'ended');
    say('the "Esc", "j" and "n" buttons answer the board and the end prompt');
  } finally {
    await problems.collect(engine);
    await engine.close();
  }
}

// The browser's keys: never cancelled, never a throw. Only where the driver's keys reach the
// page alone (see above).
async function browserKeys(engine) {
  if (engineName !== 'chromium') {
    say("the browser's own keys are tried in Chromium alone (a WebDriver's may be the browser's)");
    return;
  }
  await engine.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => window.keysSeen.push([e.key, e.defaultPrevented]));
  });
  for (const name of ['F5', 'Control+r', 'F11', 'F12', 'Control+Shift+I', 'Control+PageDown']) {
    await engine.press(name);
  }
  await engine.press('x'); // a key of the program, as a check on the check
  await waitForThrows(engine, 2);
  const seen = await engine.evaluate(() => window.keysSeen);
  const cancelled = seen.filter(([name, prevented]) => prevented !== (name === 'x'));
  check(
    cancelled.length === 0 && seen.some(([name]) => name === 'F5'),
    `keys cancelled or not as expected: ${JSON.stringify(seen)}`,
  );
  say('F5, Ctrl+R, F11, F12, Ctrl+Shift+I, Ctrl+PgDn are not cancelled and throw no die');
}

// Full screen: 4:3 at the screen's size, through the next whole scale.
async function fullScreen(engine) {
  // Headless Firefox refuses every request for full screen (a fullscreenerror event).
  if (engineName === 'firefox') {
    say('full screen is checked in Chromium and WebKit (headless Firefox refuses it)');
    await engine.press('z');
    await waitForThrows(engine, 4);
    return;
  }
  await engine.click('#fullscreen');
  await waitFor(engine, () => document.fullscreenElement?.id === 'stage', null, 'full screen');
  // The stage has the screen's size once the browser has laid it out again.
  const fill = await engine.evaluate(
    () =>
      new Promise((resolve) => {
        const measure = () => {
          const shown = document.querySelector('#stage.sharp') ? 'sharp' : 'screen';
          const canvas = document.getElementById(shown);
          const r = canvas.getBoundingClientRect();
          const stage = document.getElementById('stage').getBoundingClientRect();
          const scale = Math.min(stage.width / 640, stage.height / 480);
          return {
            shown,
            width: r.width,
            height: r.height,
            backing: canvas.width,
            stage: {width: stage.width, height: stage.height},
            rendering: getComputedStyle(canvas).imageRendering,
            scale,
            settled:
              Math.abs(r.width - 640 * scale) < 1 &&
              Math.abs(r.height - 480 * scale) < 1 &&
              (scale === Math.floor(scale) || canvas.width === 640 * Math.ceil(scale)),
          };
        };
        const end = performance.now() + 30000;
        const look = () => {
          const now = measure();
          if (now.settled || performance.now() > end) resolve(now);
          else requestAnimationFrame(look);
        };
        look();
      }),
  );
  const {scale} = fill;
  check(fill.settled, `full screen shows ${JSON.stringify(fill)}`);
  if (scale !== Math.floor(scale)) {
    check(
      fill.shown === 'sharp' && fill.rendering !== 'pixelated',
      `full screen not sharp-scaled: ${JSON.stringify(fill)}`,
    );
    const sharp = await engine.evaluate(() => {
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
  say(
    `full screen fills ${fill.stage.width} x ${fill.stage.height} at 4:3, ` +
      `scale ${scale.toFixed(3)} through ${Math.ceil(scale)} x`,
  );
  await engine.press('z');
  await waitForThrows(engine, 4);
  await engine.evaluate(() => document.exitFullscreen());
  await waitFor(engine, () => document.fullscreenElement === null, null, 'full screen left');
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

const isNewBuild = () => document.querySelector('meta[name="build"][content="2"]') !== null;

// Offline: once the service worker keeps the files, the page opens without the server, and a
// new build's files replace the kept ones once no tab runs the old build.
async function offline(engine, buildDir, server, url) {
  await workerInControl(engine);
  newBuild(buildDir);
  await problems.collect(engine, 'the old build after a new one');
  await engine.reload(); // from the kept files; the browser finds the new service worker
  const kept = () =>
    engine
      .evaluate(() => caches.keys())
      .then((names) => names.filter((name) => name !== 'augensumme-tabs'));
  await waitFor(
    engine,
    async () => (await caches.keys()).includes('augensumme-0000000000000002'),
    null,
    "the new build's cache",
  );
  // Once it has taken this tab over it says that a new version is there; the next load is the
  // new build.
  await waitFor(
    engine,
    () => !document.getElementById('update-note').hidden,
    null,
    'the note of a new version',
  );
  await problems.collect(engine, 'the new build');
  await engine.reload();
  await waitFor(engine, isNewBuild, null, 'the new build at the first load after the note');
  await waitFor(
    engine,
    async () =>
      (await caches.keys()).filter((name) => name !== 'augensumme-tabs').join() ===
      'augensumme-0000000000000002',
    null,
    "the old build's cache gone",
  ).catch(async (error) => {
    throw new Error(`${error.message}: the caches are ${await kept()}`, {cause: error});
  });
  say("a new build's service worker replaces the kept files, the new build at the first load");

  // The views loaded on demand are kept once the page is ready, after its first load.
  const later = laterFiles(buildDir);
  check(
    later.some((file) => /^camera_reader-/.test(file)),
    `the worker keeps later: ${later}`,
  );
  await waitFor(
    engine,
    (files) =>
      caches
        .open('augensumme-0000000000000002')
        .then((cache) => Promise.all(files.map((file) => cache.match(file))))
        .then((found) => found.every((response) => !!response)),
    later,
    'the views loaded on demand kept for offline use',
  );

  server.closeAllConnections?.();
  await new Promise((resolve) => server.close(resolve));
  await openPage(engine, url, 'without the network');
  check(await engine.evaluate(isNewBuild), 'without the network the old build opened');
  await pictureIs(engine, replayOf('').raw, 'title without the network');
  say('without the network the page reloads from its cache and runs');

  // Offline, the views loaded when they are opened open too: the pupil's code drawn by its
  // encoder, and the camera's view with its reader (whether a camera is there or not).
  await engine.press('2');
  await engine.press(' ');
  await waitForThrows(engine, 1);
  await engine.click('#show-code');
  await waitFor(
    engine,
    () => !!document.querySelector('#code-view:not([hidden]) #code-picture path'),
    null,
    "the pupil's code without the network",
  );
  await engine.click('#code-close');
  await engine.click('#pool-camera');
  await waitFor(
    engine,
    () => {
      const view = document.getElementById('camera-view');
      return !!view && !view.hidden;
    },
    null,
    "the camera's view without the network",
  );
  await engine.click('#camera-close');
  say("without the network the pupil's code and the camera's view open");
}

// The desktop runs on a copy of the site, which it changes as a new build would.
async function desktop(engine) {
  const buildDir = fs.mkdtempSync(path.join(workDir, 'site-'));
  fs.cpSync(siteDir, buildDir, {recursive: true});
  const server = await serveDirectory(buildDir, 0, {prelude});
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  try {
    await openPage(engine, url, 'desktop');
    check(!(await visible(engine, '#keys')), 'key buttons shown with a mouse');
    await checkScaleKept(engine);
    await engine.press('2');
    await engine.press(' ');
    await waitForThrows(engine, 1);

    await browserKeys(engine);
    if (engineName !== 'chromium') {
      await engine.press('x');
      await waitForThrows(engine, 2);
    }

    // The picture holds the keyboard (also where the sharp canvas shows it); Tab goes from it
    // to the buttons, here back through the bar above it; a focused button takes Enter, other
    // keys still throw.
    const first = await engine.evaluate(() => document.activeElement.id);
    check(first === 'screen', `the keyboard is on "${first}", not on the picture`);
    const passed = [];
    for (let i = 0; i < 5 && passed[passed.length - 1] !== 'show-keys'; ++i) {
      await engine.press('Shift+Tab');
      passed.push(await engine.evaluate(() => document.activeElement.id));
    }
    check(
      passed.join(' ') === 'save-csv save-picture fullscreen show-stats show-keys',
      `Shift+Tab from the picture went through ${passed.join(' ')}`,
    );
    // Firefox through WebDriver BiDi (Puppeteer) presses no focused button with Enter, on any
    // page (a bare button neither): there the button is clicked, and Enter is checked in the
    // other engines.
    const enter = engineName !== 'firefox';
    if (enter) await engine.press('Enter');
    else await engine.click('#show-keys');
    await waitFor(engine, () => document.body.classList.contains('keys-on'), null, '"Tasten" on');
    check(await visible(engine, '#keys'), 'Enter on "Tasten" did not open the buttons');
    await engine.press('y');
    await waitForThrows(engine, 3);
    say(
      `the picture has the keyboard, Tab reaches the buttons, ${enter ? 'Enter' : 'a click'} ` +
        'presses one, other keys still throw',
    );

    await fullScreen(engine);

    // A restart empties the panel with the program's tally; the CSV keeps the run's throws.
    await engine.press('Escape');
    await screenIs(engine, '^Nochmals');
    await engine.press('j');
    await waitForThrows(engine, 0);
    await screenIs(engine, '^Titel');
    const rows = csvLines((await engine.download('#save-csv', 'click')).bytes);
    check(rows.length === 4, `the CSV after a restart has ${rows.length} throws, expected 4`);
    check(
      rows.join('\n') === csvOfReplay(replayOf('2 xyz').throws).join('\n'),
      `the CSV after a restart: ${rows.join(' / ')}`,
    );
    say("a restart empties the panel, names the title and keeps the run's throws");

    await offline(engine, buildDir, server, url);
  } finally {
    server.close();
  }
}

const server = await serveDirectory(siteDir, 0, {prelude});
const url = `http://127.0.0.1:${server.address().port}/index.html`;
await runInEngine(
  engineName,
  workDir,
  // The desktop's mouse alone: no touch screen, so no key buttons until asked for.
  {viewport: {width: 1280, height: 900}, device: {touch: false}, cleanUp: () => server.close()},
  async (engine) => {
    await phone(url);
    await desktop(engine);
    await problems.check(engine);
    say('no console errors');
  },
);
