// SPDX-License-Identifier: GPL-2.0-or-later
// What a first use of the page showed, each checked in headless Chromium on the screens it was
// seen on: the "Wurf" label within its button; the ended line clear of the controls and the CSV
// button on a phone's screen; the keyboard back on the picture after a click on a button; no
// layout shift as the controls come (measured here as Lighthouse sums it); axe-core's rules; the
// picture's room on a 1024 x 768 tablet; a maskable icon; the program's code asked for first;
// the service worker asking for no file whole a second time.
//
//   node first_use_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {check} from './engines.mjs';
import {launchBrowser, runChecks} from './browser.mjs';
import {decodePalettedPng} from './picture.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, , workDir] = process.argv.slice(2);
const axeSource = fs.readFileSync(
  createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
  'utf8',
);
const PHONE = {
  viewport: {width: 390, height: 844},
  hasTouch: true,
  isMobile: true,
  deviceScaleFactor: 3,
};
const PHONE_LANDSCAPE = {...PHONE, viewport: {width: 844, height: 390}};
const TABLET = {
  viewport: {width: 1024, height: 768},
  hasTouch: true,
  isMobile: true,
  deviceScaleFactor: 2,
};
const LAPTOP = {viewport: {width: 1366, height: 768}};
const SHOWN_PICTURE = '#stage:not(.sharp) #screen, #stage.sharp #sharp';

// Layout shifts as Lighthouse counts them: those without recent input, summed.
function noteLayoutShifts() {
  window.layoutShift = 0;
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput) window.layoutShift += entry.value;
    }
  }).observe({type: 'layout-shift', buffered: true});
}

const server = await serveDirectory(siteDir);
const served = [];
server.on('served', (name, status) => served.push([name, status]));
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const problems = [];

async function open(device, what) {
  const {viewport, ...options} = device;
  const {context, page} = await launchBrowser(workDir, viewport, options);
  page.on('pageerror', (error) => problems.push(`${what}: page error: ${error.message}`));
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`${what}: ${m.text()}`);
  });
  await page.addInitScript(noteLayoutShifts);
  await page.goto(url);
  await page.waitForSelector('body.ready');
  await page.waitForSelector('body[data-state="running"]');
  // Two frames after the controls came: any shift they cause is noted by then.
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))),
  );
  return {context, page};
}

async function box(page, selector) {
  return page.locator(selector).boundingBox();
}
const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

async function axeViolations(page) {
  await page.addScriptTag({content: axeSource});
  return page.evaluate(async () =>
    (await window.axe.run(document)).violations.map(
      (v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`,
    ),
  );
}

// The label of every key button within its box.
async function labelsFit(page) {
  if (!(await page.locator('#keys').isVisible())) await page.locator('#show-keys').click();
  return page
    .locator('#keys button')
    .evaluateAll((buttons) =>
      buttons
        .filter((b) => b.scrollWidth > b.clientWidth || b.scrollHeight > b.clientHeight)
        .map((b) => b.textContent),
    );
}

await runChecks(
  async () => {
    // Each screen: no layout shift, no axe violation, the labels within their buttons.
    for (const [name, device] of [
      ['phone', PHONE],
      ['phone landscape', PHONE_LANDSCAPE],
      ['tablet', TABLET],
      ['laptop', LAPTOP],
    ]) {
      const {context, page} = await open(device, name);
      try {
        const shift = await page.evaluate(() => window.layoutShift);
        check(shift < 0.01, `${name}: layout shift ${shift.toFixed(3)}`);
        const violations = await axeViolations(page);
        check(violations.length === 0, `${name}: axe-core: ${violations.join('; ')}`);
        const spilled = await labelsFit(page);
        check(spilled.length === 0, `${name}: labels wider than their buttons: ${spilled}`);
        if (name === 'tablet') {
          const picture = await box(page, SHOWN_PICTURE);
          check(
            picture.width >= 0.8 * 1024,
            `tablet: the picture is ${picture.width} x ` +
              `${picture.height}, under 80 % of the width`,
          );
          console.log(
            `ok - tablet 1024 x 768: the picture ${Math.round(picture.width)} x ` +
              `${Math.round(picture.height)} beside the keys, the panel folded`,
          );
        }
        if (name === 'phone') {
          const csv = await box(page, '#save-csv');
          check(csv.y + csv.height <= 844, `phone: the CSV button ends at ${csv.y + csv.height}`);
          await page.locator('#keys button[data-key="2"]').tap();
          await page.locator('#keys button[data-key="Escape"]').tap();
          await page.waitForFunction(() =>
            /^Nochmals/.test(document.getElementById('screen').getAttribute('aria-label')),
          );
          await page.locator('#keys button[data-key="n"]').tap();
          await page.waitForSelector('body[data-state="ended"]');
          const ended = await box(page, '#ended');
          const covered = await page.locator('button:visible:not(#restart)').evaluateAll(
            (buttons, e) =>
              buttons
                .filter((b) => {
                  const r = b.getBoundingClientRect();
                  return (
                    r.x < e.x + e.width && e.x < r.right && r.y < e.y + e.height && e.y < r.bottom
                  );
                })
                .map((b) => b.textContent),
            ended,
          );
          check(covered.length === 0, `phone: "beendet" lies over ${covered}`);
          const endedViolations = await axeViolations(page);
          check(endedViolations.length === 0, `phone ended: axe-core: ${endedViolations}`);
          check(overlaps(ended, await box(page, '#stage')), 'the ended line is not on the picture');
        }
        console.log(
          `ok - ${name}: layout shift ${shift.toFixed(3)}, no axe-core violation, ` +
            'every key label within its button',
        );
      } finally {
        await context.close();
      }
    }
    console.log(
      'ok - phone: the CSV button on the screen; after "n" the ended line lies on the ' +
        'picture, over no control',
    );

    // A mouse click on a button gives the keyboard back to the picture, also when the sharp
    // canvas shows it: a blank typed next is a throw.
    {
      const {context, page} = await open({viewport: {width: 600, height: 450}}, 'small window');
      try {
        check((await page.locator('#stage.sharp').count()) === 1, 'the small window is not sharp');
        await page.keyboard.press('2');
        await page.keyboard.press(' ');
        await page.waitForFunction(() => document.getElementById('stats-n').textContent === '1');
        let downloads = 0;
        page.on('download', () => ++downloads);
        for (const [button, n] of [
          ['#save-picture', 2],
          ['#show-keys', 3],
          ['#show-keys', 4],
        ]) {
          await page.locator(button).click();
          const focused = await page.evaluate(() => document.activeElement.id);
          check(focused === 'screen', `after a click on ${button} the focus is on "${focused}"`);
          await page.keyboard.press(' ');
          await page.waitForFunction(
            (want) => Number(document.getElementById('stats-n').textContent) === want,
            n,
          );
        }
        await page.waitForTimeout(300);
        check(downloads === 1, `${downloads} pictures downloaded, expected 1`);
        console.log(
          'ok - after a click on "Bild speichern" or "Tasten" the picture has the ' +
            'keyboard: a blank throws, downloads nothing and leaves the keys as they were',
        );
      } finally {
        await context.close();
      }
    }

    // The maskable icon: opaque, its drawing within the circle a launcher keeps (radius 40 %).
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
    console.log(`ok - a maskable icon of ${size} x ${size}, drawn within its safe circle`);

    // A first visit: the program's code asked for before the scripts; the service worker keeps
    // every file, asking again only whether each is unchanged.
    served.length = 0;
    {
      const {context, page} = await open(LAPTOP, 'first visit');
      try {
        const starts = await page.evaluate(() =>
          Object.fromEntries(
            performance
              .getEntriesByType('resource')
              .map((e) => [e.name.split('/').pop(), e.startTime]),
          ),
        );
        const scripts = Object.keys(starts).filter((name) => name.endsWith('.js'));
        const later = scripts.filter((name) => starts[name] < starts['augensumme.wasm']);
        check(
          scripts.length > 0 && later.length === 0,
          `the scripts ${later} were asked for before augensumme.wasm`,
        );
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
        const kept = await page.evaluate(async () => {
          const cache = await caches.open((await caches.keys())[0]);
          return (await cache.keys()).length;
        });
        const whole = {};
        for (const [name, status] of served) {
          if (status === 200) whole[name] = (whole[name] || 0) + 1;
        }
        const twice = Object.entries(whole).filter(([, count]) => count > 1);
        check(twice.length === 0, `sent whole more than once: ${JSON.stringify(twice)}`);
        check(kept >= 8, `the service worker keeps ${kept} files`);
        console.log(
          `ok - augensumme.wasm is asked for before the ${scripts.length} scripts; the ` +
            `service worker keeps ${kept} files, none sent whole twice`,
        );
      } finally {
        await context.close();
      }
    }
    if (problems.length) throw new Error(problems.join('\n'));
  },
  async () => {
    server.close();
  },
);
