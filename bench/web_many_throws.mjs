// SPDX-License-Identifier: GPL-2.0-or-later
// The page's many throws at once in headless Chromium with the computer's own clock: for each
// pace (ms per throw, 0 as fast as the program takes them), RUNS runs of THROWS throws of
// mode 2 from the "10000 Würfe" button, each its own session, the time each takes and its
// chi-squared against the 5 % critical value. The page's pace must keep at most 3 of 20 runs
// over it (about 1 in 20 is chance) and 10,000 throws within 15 s. Then one session of
// LIST_THROWS throws (100,000 unless given; 0: none) at the page's pace, and how long the
// panel takes with them: a whole update, and the list of throws scrolled to its middle.
//
//   node bench/web_many_throws.mjs SITE_DIR WORK_DIR [RUNS] [PACES] [LIST_THROWS]
import {launchBrowser} from '../tests/web/browser.mjs';
import {serveDirectory} from '../tests/web/serve.mjs';

import {ManyThrows} from '../web/lesson/many_throws.js';
import * as S from '../web/lesson/statistics.js';
const [siteDir, workDir, runsArg, pacesArg, listArg] = process.argv.slice(2);
const listThrows = Number(listArg === undefined ? 100000 : listArg);
const runs = Number(runsArg || 20);
const throws = 10000;
// The 5 % quantile of chi-squared at 10 degrees of freedom.
const LOWER_5 = 3.94;

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(workDir, {width: 1280, height: 900});
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

// One session of listThrows throws from the "10000 Würfe" button, then the panel's times.
async function bigSession(pace) {
  await page.evaluate((ms) => {
    window.Module.manyThrowsPaceMs = ms;
  }, pace);
  await page.keyboard.press('2');
  const began = Date.now();
  for (let done = 0; done < listThrows; done += 10000) {
    await page.waitForFunction(
      () =>
        !document.querySelector('[data-throws="10000"]').disabled &&
        document.querySelector('[data-throws="10000"]').getAttribute('aria-pressed') === 'false',
    );
    await page.locator('[data-throws="10000"]').click();
    await page.waitForFunction(
      (n) => document.getElementById('stats-n').textContent === String(n),
      Math.min(done + 10000, listThrows),
      {timeout: 120000, polling: 50},
    );
  }
  const took = (Date.now() - began) / 1000;
  const times = await page.evaluate(async () => {
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    const select = document.getElementById('law-sum');
    const updates = [];
    for (let i = 0; i < 9; ++i) {
      const t0 = performance.now();
      select.value = String(2 + (i % 11));
      select.dispatchEvent(new Event('change')); // the whole panel, drawn at once
      updates.push(performance.now() - t0);
    }
    const box = document.getElementById('throw-list');
    const scrolls = [];
    for (let i = 0; i < 9; ++i) {
      await frame();
      const t0 = performance.now();
      box.scrollTop = (box.scrollHeight * (i + 1)) / 10;
      box.dispatchEvent(new Event('scroll'));
      await frame();
      scrolls.push(performance.now() - t0);
    }
    return {
      updates,
      scrolls,
      rows: box.querySelectorAll('tr').length,
      nodes: document.getElementsByTagName('*').length,
    };
  });
  console.log(
    `one session of ${listThrows} throws: ${took.toFixed(0)} s; the panel's update ` +
      `median ${median(times.updates).toFixed(1)} ms (max ` +
      `${Math.max(...times.updates).toFixed(1)}); the list scrolled and drawn by the next ` +
      `frame median ${median(times.scrolls).toFixed(1)} ms (anchor: a frame, 16.7 ms); ` +
      `${times.rows} rows made, ${times.nodes} elements in the page`,
  );
}
try {
  await page.goto(url);
  await page.waitForSelector('body.ready');
  const pageDefault = ManyThrows.PACE_MS;
  const paces = pacesArg ? pacesArg.split(',').map(Number) : [pageDefault];
  for (const pace of paces) {
    if (runs === 0) break;
    await page.evaluate((ms) => {
      window.Module.manyThrowsPaceMs = ms;
    }, pace);
    const seconds = [];
    const chis = [];
    for (let run = 0; run < runs; ++run) {
      await page.keyboard.press('2');
      await page.waitForFunction(() => !document.querySelector('[data-throws="10000"]').disabled);
      const started = await page.evaluate(() => {
        document.querySelector('[data-throws="10000"]').click();
        return performance.now();
      });
      await page.waitForFunction(
        (n) =>
          document.getElementById('stats-n').textContent === String(n) &&
          document.querySelector('[data-throws="10000"]').getAttribute('aria-pressed') === 'false',
        throws,
        {timeout: 120000, polling: 20},
      );
      const ended = await page.evaluate(() => performance.now());
      const counts = await page
        .locator('#stats-rows tr')
        .evaluateAll((rows) => rows.map((row) => Number(row.cells[1].textContent)));
      const chi = S.chiSquared({counts, n: throws});
      seconds.push((ended - started) / 1000);
      chis.push(chi);
      await page.keyboard.press('Escape');
      await page.keyboard.press('j');
      await page.waitForFunction(() => document.getElementById('stats-n').textContent === '0');
    }
    const over = chis.filter((chi) => S.isNoticeable(chi)).length;
    // Too even is as telling as too uneven: 5 % of fair runs lie under the lower 5 % quantile.
    const under = chis.filter((chi) => chi < LOWER_5).length;
    console.log(
      `pace ${pace} ms${pace === pageDefault ? " (the page's)" : ''}: ${runs} runs of ` +
        `${throws} throws, ${over} of ${runs} over the critical value 18.31 ` +
        `(target <= ${Math.round((runs * 3) / 20)}), ${under} under its lower 5 % value ` +
        `${LOWER_5}; ` +
        `time min ${Math.min(...seconds).toFixed(1)} s, median ` +
        `${median(seconds).toFixed(1)} s, max ${Math.max(...seconds).toFixed(1)} s ` +
        `(target <= 15 s)`,
    );
    console.log(`  chi-squared: ${chis.map((c) => c.toFixed(1)).join(' ')}`);
  }
  if (listThrows > 0) await bigSession(pageDefault);
} finally {
  await context.close();
  server.close();
}
