// SPDX-License-Identifier: GPL-2.0-or-later
// What a first use of the page showed, in one browser engine (chromium, firefox or webkit), the
// same test for each, on the screens it was seen on: no layout shift as the controls come,
// axe-core's rules, every label within its button (on the title and on mode 2's board); the
// ended line clear of the controls and the CSV button on a phone's screen; the picture's room
// on a 1024 x 768 tablet; the keyboard back on the picture after a click on a button; a
// maskable icon; the program's code asked for first; the service worker asking for no file
// whole a second time.
//
// Where an engine cannot do something the test does what it can, and says so in its output:
// only Chromium emulates a phone's and a tablet's screen (touch, device pixels; elsewhere the
// window alone has their size), only Chromium measures layout shifts (elsewhere the picture's
// place is compared before and after the controls come), and MiniBrowser's window keeps a
// least width wider than a phone's (the phone's own checks need its width).
//
//   node first_use_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine} from './engines.mjs';
import {DICE_SEED, harness, seededDice} from './harness.mjs';
import {decodePalettedPng} from './picture.mjs';
import {serveDirectory} from './serve.mjs';
import {
  axeViolations,
  boxOf,
  FIXED_TIME,
  Problems,
  runInEngine,
  screenIs,
  stateIs,
  waitFor,
  waitForThrows,
  workerInControl,
} from './steps.mjs';

const [siteDir, , workDir, engineName] = process.argv.slice(2);
const say = (text) => console.log(`ok - ${engineName}: ${text}`);
const SHOWN_PICTURE = '#stage:not(.sharp) #screen, #stage.sharp #sharp';

// Runs before the page's scripts, after the harness: notes layout shifts as Lighthouse sums
// them (those without recent input) where the engine measures them, and else the places of
// the picture's canvases when the picture is first put on the canvas.
function firstUseNotes() {
  window.layoutShift = null;
  if ((PerformanceObserver.supportedEntryTypes || []).includes('layout-shift')) {
    window.layoutShift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        if (!entry.hadRecentInput) window.layoutShift += entry.value;
      }
    }).observe({type: 'layout-shift', buffered: true});
  }
  // Only the picture is in sight before the controls come (the panel is hidden until then).
  window.placesOf = () =>
    ['screen', 'sharp']
      .map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return (
          `${id} ${Math.round(r.x)},${Math.round(r.y)} ${Math.round(r.width)}x` +
          `${Math.round(r.height)}`
        );
      })
      .join('; ');
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.firstPlaces === undefined) window.firstPlaces = window.placesOf();
  };
  // The page's downloads, counted where it starts them (a link clicked with a file's name).
  window.downloadsStarted = 0;
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) window.downloadsStarted += 1;
    return click.call(this);
  };
}

const server = await serveDirectory(siteDir, 0, {
  // The seeded dice: a clock that stands still gives the program's own dice one throw alone.
  prelude: `(${harness})(${FIXED_TIME});(${seededDice})(${DICE_SEED});(${firstUseNotes})();`,
});
const served = [];
server.on('served', (name, status) => served.push([name, status]));
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const problems = new Problems();

// The page opened anew in a browser of its own on this screen, until its controls are laid out
// and two frames later (any shift they cause is noted by then).
async function openScreen(name, size, device) {
  const engine = await openEngine(engineName, workDir, size, device);
  try {
    const got = await engine.resize(size);
    await problems.collect(engine, name);
    await engine.goto(url);
    await waitFor(
      engine,
      () => document.body.classList.contains('ready') && document.body.dataset.state === 'running',
      null,
      `${name}: the page ready`,
    );
    await engine.evaluate(
      () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
    );
    return {engine, got};
  } catch (error) {
    await engine.close();
    throw error;
  }
}

// The labels of the program's keys (all shown) and of every other button in sight, within
// their boxes.
const spilledLabels = (engine) =>
  engine.evaluate(() =>
    Array.from(document.querySelectorAll('button'))
      .filter((b) => {
        if (b.getClientRects().length === 0) return b.closest('#keys') !== null;
        return b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight;
      })
      .map((b) => b.textContent),
  );

// On a phone's screen: the CSV button on it, and after "n" the ended line on the picture, over
// no control.
async function phoneEnd(engine) {
  const csv = await boxOf(engine, '#save-csv');
  check(csv && csv.y + csv.height <= 844, `phone: the CSV button ends at ${JSON.stringify(csv)}`);
  await engine.tap('#keys button[data-key="2"]');
  await screenIs(engine, '^Spielbrett');
  await engine.tap('#keys button[data-key="Escape"]');
  await screenIs(engine, '^Nochmals');
  await engine.tap('#keys button[data-key="n"]');
  await stateIs(engine, 'ended');
  const covered = await engine.evaluate(() => {
    const e = document.getElementById('ended').getBoundingClientRect();
    return Array.from(document.querySelectorAll('button:not(#restart)'))
      .filter((b) => {
        if (b.getClientRects().length === 0) return false;
        const r = b.getBoundingClientRect();
        return r.x < e.right && e.x < r.right && r.y < e.bottom && e.y < r.bottom;
      })
      .map((b) => b.textContent);
  });
  check(covered.length === 0, `phone: "beendet" lies over ${covered}`);
  const violations = await axeViolations(engine);
  check(violations.length === 0, `phone ended: axe-core: ${violations.join('; ')}`);
  const onPicture = await engine.evaluate(() => {
    const a = document.getElementById('ended').getBoundingClientRect();
    const b = document.getElementById('stage').getBoundingClientRect();
    return a.x < b.right && b.x < a.right && a.y < b.bottom && b.y < a.bottom;
  });
  check(onPicture, 'the ended line is not on the picture');
  say(
    'phone: the CSV button on the screen; after "n" the ended line lies on the picture, over no control',
  );
}

// Each screen: no layout shift, no axe violation, the labels within their buttons.
async function screens() {
  for (const [name, size, device] of [
    ['phone', {width: 390, height: 844}, {touch: true, scale: 3}],
    ['phone landscape', {width: 844, height: 390}, {touch: true, scale: 3}],
    ['tablet', {width: 1024, height: 768}, {touch: true, scale: 2}],
    ['laptop', {width: 1366, height: 768}, {}],
  ]) {
    const {engine, got} = await openScreen(name, size, device);
    try {
      const sized =
        got.width === size.width && got.height === size.height
          ? ''
          : ` (the window keeps at least ${got.width} x ${got.height})`;
      const emulated = device.touch && !engine.touch ? ', not emulated: the window alone' : '';
      const {shift, first, now} = await engine.evaluate(() => ({
        shift: window.layoutShift,
        first: window.firstPlaces,
        now: window.placesOf(),
      }));
      let measured;
      if (shift !== null) {
        check(shift < 0.01, `${name}: layout shift ${shift.toFixed(3)}`);
        measured = `layout shift ${shift.toFixed(3)}`;
      } else {
        check(first === now, `${name}: the picture moved as the controls came: ${first} -> ${now}`);
        measured = 'the picture where it first was (no layout-shift entries here)';
      }
      const violations = await axeViolations(engine);
      check(violations.length === 0, `${name}: axe-core: ${violations.join('; ')}`);
      // (A touch screen shows them always, without the switch.)
      const keysHidden = await engine.evaluate(
        () =>
          !document.body.classList.contains('keys-on') &&
          document.getElementById('show-keys').getClientRects().length > 0,
      );
      if (keysHidden) {
        await engine.click('#show-keys');
        await waitFor(
          engine,
          () => document.body.classList.contains('keys-on'),
          null,
          `${name}: the keys shown`,
        );
      }
      let spilled = await spilledLabels(engine);
      check(spilled.length === 0, `${name}: labels wider than their buttons or hidden: ${spilled}`);
      if (name === 'tablet') {
        const picture = await boxOf(engine, SHOWN_PICTURE);
        check(
          picture.width >= 0.8 * 1024,
          `tablet: the picture is ${picture.width} x ${picture.height}, under 80 % of the width`,
        );
        say(
          `tablet 1024 x 768${emulated}: the picture ${Math.round(picture.width)} x ` +
            `${Math.round(picture.height)} beside the keys, the panel folded`,
        );
      }
      if (name === 'phone' && got.width === size.width) {
        await phoneEnd(engine);
      } else {
        // Mode 2's board with the buttons for many throws.
        await engine.press('2');
        await waitFor(
          engine,
          () => !document.getElementById('many').hidden,
          null,
          `${name}: the buttons for many throws`,
        );
        spilled = await spilledLabels(engine);
        check(spilled.length === 0, `${name}, mode 2: labels wider than their buttons: ${spilled}`);
      }
      say(
        `${name} ${size.width} x ${size.height}${sized}${emulated}: ${measured}, no axe-core ` +
          'violation, every label within its button',
      );
    } finally {
      await problems.collect(engine);
      await engine.close();
    }
  }
}

// A mouse click on a button gives the keyboard back to the picture, also where the sharp
// canvas shows it: a blank typed next is a throw, not a second press of the button.
async function focusAfterClicks(engine) {
  await engine.resize({width: 600, height: 450});
  await problems.collect(engine, 'small window');
  await engine.goto(url);
  await waitFor(
    engine,
    () => document.body.classList.contains('ready') && document.body.dataset.state === 'running',
    null,
    'small window: the page ready',
  );
  check(
    await engine.evaluate(() => document.getElementById('stage').classList.contains('sharp')),
    'the small window does not show the sharp picture',
  );
  await engine.press('2');
  await screenIs(engine, '^Spielbrett');
  await engine.press(' ');
  await waitForThrows(engine, 1);
  const keysOn = () => document.body.classList.contains('keys-on');
  const wasOn = await engine.evaluate(keysOn);
  const picture = await engine.download('#save-picture', 'click');
  check(/\.png$/.test(picture.name), `"Bild speichern" saved ${picture.name}`);
  for (const [button, n] of [
    [null, 2],
    ['#show-keys', 3],
    ['#show-keys', 4],
    ['#show-stats', 5],
    ['#show-stats', 6],
  ]) {
    if (button) await engine.click(button);
    const focused = await engine.evaluate(() => document.activeElement.id);
    check(focused === 'screen', `after a click on ${button} the focus is on "${focused}"`);
    await engine.press(' ');
    await waitForThrows(engine, n);
  }
  check((await engine.evaluate(keysOn)) === wasOn, 'a blank pressed "Tasten"');
  const started = await engine.evaluate(() => window.downloadsStarted);
  check(started === 1, `${started} downloads started, expected the picture's alone`);
  say(
    'after a click on "Bild speichern", "Tasten" or "Statistik" the picture has the ' +
      'keyboard: a blank throws, downloads nothing and leaves the buttons as they were',
  );
  await problems.collect(engine);
}

// The maskable icon: opaque, its drawing within the circle a launcher keeps (radius 40 %).
function maskableIcon() {
  const manifest = JSON.parse(fs.readFileSync(path.join(siteDir, 'manifest.webmanifest')));
  const maskable = manifest.icons.find((icon) => /\bmaskable\b/.test(icon.purpose));
  check(maskable, 'the manifest has no maskable icon');
  const icon = decodePalettedPng(fs.readFileSync(path.join(siteDir, maskable.src)));
  const size = icon.width;
  let inside = 0;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const i = icon.indices[y * size + x];
      const far = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) > 0.4 * size;
      check(!far || i === 0, `the maskable icon draws at (${x}, ${y}), outside its safe circle`);
      if (i !== 0) ++inside;
    }
  }
  check(maskable.sizes === `${size}x${size}` && inside > 0, 'the maskable icon is empty');
  say(`a maskable icon of ${size} x ${size}, drawn within its safe circle`);
}

// A first visit: the program's code asked for before the scripts; the service worker keeps
// every file, asking again only whether each is unchanged.
async function firstVisit() {
  served.length = 0;
  const {engine} = await openScreen('first visit', {width: 1366, height: 768}, {});
  try {
    const starts = await engine.evaluate(() =>
      Object.fromEntries(
        performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), e.startTime]),
      ),
    );
    const scripts = Object.keys(starts).filter((name) => name.endsWith('.js'));
    const later = scripts.filter((name) => starts[name] < starts['augensumme.wasm']);
    check(
      scripts.length > 0 && later.length === 0,
      `the scripts ${later} were asked for before augensumme.wasm`,
    );
    await workerInControl(engine);
    const kept = await engine.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).length;
    });
    const whole = {};
    for (const [name, status] of served) {
      if (status === 200) whole[name] = (whole[name] || 0) + 1;
    }
    const twice = Object.entries(whole).filter(([, count]) => count > 1);
    check(kept >= 8, `the service worker keeps ${kept} files`);
    // MiniBrowser under automation keeps no HTTP cache to ask again from: any page's second
    // fetch of a file is sent whole (a bare page's too, never a 304), so the service worker's
    // install is too. There the count is said; the check is the other engines'.
    if (engineName === 'webkit') {
      say(
        `augensumme.wasm is asked for before the ${scripts.length} scripts; the service worker ` +
          `keeps ${kept} files; sent whole more than once here: ${JSON.stringify(twice)}`,
      );
      return;
    }
    check(twice.length === 0, `sent whole more than once: ${JSON.stringify(twice)}`);
    say(
      `augensumme.wasm is asked for before the ${scripts.length} scripts; the service worker ` +
        `keeps ${kept} files, none sent whole twice`,
    );
  } finally {
    await problems.collect(engine);
    await engine.close();
  }
}

await runInEngine(
  engineName,
  workDir,
  {viewport: {width: 600, height: 450}, cleanUp: () => server.close()},
  async (engine) => {
    await screens();
    await focusAfterClicks(engine);
    maskableIcon();
    await firstVisit();
    await problems.check(engine);
    say('no console errors');
  },
);
