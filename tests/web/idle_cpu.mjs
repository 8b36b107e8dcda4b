// SPDX-License-Identifier: GPL-2.0-or-later
// How much of the page's main thread the program uses while it waits: at the menu, at a key
// wait of mode 2 and at the end prompt. Reads Chromium's own task time.
//
//   node idle_cpu.mjs SITE_DIR WORK_DIR [SECONDS_PER_WAIT]
import {launchBrowser} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, workDir, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 10);

const server = await serveDirectory(siteDir);
const {context, page} = await launchBrowser(workDir, {width: 1400, height: 1000});
try {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  const measure = async (what) => {
    await page.waitForTimeout(1000); // let the program settle into its wait
    const before = await taskSeconds();
    const start = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const busy = (await taskSeconds()) - before;
    const percent = (100 * busy) / ((Date.now() - start) / 1000);
    console.log(`${what}: ${percent.toFixed(2)} % of one core (main thread, ${seconds} s)`);
  };
  await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  await page.waitForSelector('body[data-state="running"]');
  await measure('menu');
  await page.keyboard.press('2');
  await page.keyboard.press(' ');
  await measure('key wait, mode 2');
  await page.keyboard.press('Escape');
  await measure('end prompt');
} finally {
  await context.close();
  server.close();
}
