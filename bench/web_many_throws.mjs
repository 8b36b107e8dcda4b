// SPDX-License-Identifier: GPL-2.0-or-later
// The page's many throws at once in headless Chromium with the computer's own clock: for each
// pace (ms per throw, 0 as fast as the program takes them), RUNS runs of THROWS throws of
// mode 2 from the "10000 Würfe" button, each its own session, the time each takes and its
// chi-squared against the 5 % critical value. The page's pace must keep at most 3 of 20 runs
// over it (about 1 in 20 is chance) and 10,000 throws within 15 s.
//
//   node bench/web_many_throws.mjs SITE_DIR WORK_DIR [RUNS] [PACES]
import {createRequire} from 'node:module';
import {launchBrowser} from '../tests/web/browser.mjs';
import {serveDirectory} from '../tests/web/serve.mjs';

const require = createRequire(import.meta.url);
const S = require('../web/statistics.js');
const [siteDir, workDir, runsArg, pacesArg] = process.argv.slice(2);
const runs = Number(runsArg || 20);
const throws = 10000;
// The 5 % quantile of chi-squared at 10 degrees of freedom.
const LOWER_5 = 3.94;

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(workDir, {width: 1280, height: 900});
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
try {
  await page.goto(url);
  await page.waitForSelector('body.ready');
  const pageDefault = await page.evaluate(() => window.AugensummeManyThrows.PACE_MS);
  const paces = pacesArg ? pacesArg.split(',').map(Number) : [pageDefault];
  for (const pace of paces) {
    await page.evaluate((ms) => { window.AugensummeManyThrows.PACE_MS = ms; }, pace);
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
          (n) => document.getElementById('stats-n').textContent === String(n) &&
                 document.querySelector('[data-throws="10000"]').getAttribute('aria-pressed') ===
                     'false', throws, {timeout: 120000, polling: 20});
      const ended = await page.evaluate(() => performance.now());
      const counts = await page.locator('#stats-rows tr').evaluateAll(
          (rows) => rows.map((row) => Number(row.cells[1].textContent)));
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
    console.log(`pace ${pace} ms${pace === pageDefault ? ' (the page\'s)' : ''}: ${runs} runs of ` +
                `${throws} throws, ${over} of ${runs} over the critical value 18.31 ` +
                `(target <= ${Math.round(runs * 3 / 20)}), ${under} under its lower 5 % value ` +
                `${LOWER_5}; ` +
                `time min ${Math.min(...seconds).toFixed(1)} s, median ` +
                `${median(seconds).toFixed(1)} s, max ${Math.max(...seconds).toFixed(1)} s ` +
                `(target <= 15 s)`);
    console.log(`  chi-squared: ${chis.map((c) => c.toFixed(1)).join(' ')}`);
  }
} finally {
  await context.close();
  server.close();
}
