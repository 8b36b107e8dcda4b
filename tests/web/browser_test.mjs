// SPDX-License-Identifier: GPL-2.0-or-later
// Drives the web build in headless Chromium and compares what its canvas shows with the
// headless replay's pictures: the title, the board after mode 3's 180 throws (its static
// parts), the end prompt, the ended page and a restart.
//
//   node browser_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import {launchBrowser, runChecks} from './browser.mjs';
import {H, W, replay, waitForPicture as waitFor} from './picture.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, replayTool, workDir] = process.argv.slice(2);
const replayPicture = (keys) => replay(replayTool, workDir, keys).raw;
const waitForPicture = (page, expected, region, what, timeoutMs) =>
  waitFor(page, expected, what, region, timeoutMs);

// The board's parts that depend on the throws: the three value fields, the histogram
// between the column lines, the count row and the throw counter. The labels and the Esc
// hint that lie within the histogram's rectangle stay checked: no column's markers reach
// them in 180 throws (that would take 40 or more throws of a sum of 4 or less, or of 10 or
// more).
function isThrowDependent(x, y) {
  if (x >= 185 && x <= 250 && y >= 30 && y <= 125) return true;
  if (y >= 366 && y <= 381) return true;
  if (x >= 120 && x <= 170 && y >= 395 && y <= 411) return true;
  if (x >= 71 && x <= 619 && y <= 339 && (x - 70) % 50 !== 0) {
    if (x <= 184 && y <= 125) return false; // "Würfel 1:", "Würfel 2:", "Summe:"
    if (x >= 470 && y <= 60) return false; // "Abbruch mit Esc"
    return true;
  }
  return false;
}

const everywhere = () => true;

const expectedTitle = replayPicture('');
const expectedBoard = replayPicture('3');
const expectedPrompt = replayPicture('3\\e');

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
// Wide enough for the picture at twice its size beside the panel, which takes 30 % of a wide
// screen.
const {context, page} = await launchBrowser(workDir, {width: 1920, height: 1100});
const problems = [];
await runChecks(
  async () => {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.goto(url);
    await page.waitForSelector('body[data-state="running"]');

    await waitForPicture(page, expectedTitle, everywhere, 'title screen');
    console.log("ok - the title screen is the replay's, pixel for pixel");

    // Whole-number scaling, without smoothing.
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      return {
        width: canvas.getBoundingClientRect().width,
        height: canvas.getBoundingClientRect().height,
        ratio: window.devicePixelRatio,
        rendering: getComputedStyle(canvas).imageRendering,
      };
    });
    const scale = (layout.width * layout.ratio) / W;
    if (
      scale !== 2 ||
      layout.height * layout.ratio !== H * scale ||
      layout.rendering !== 'pixelated'
    ) {
      throw new Error(`canvas shown as ${JSON.stringify(layout)}, expected scale 2, pixelated`);
    }
    console.log('ok - the picture is scaled by 2 in a 1920 x 1100 page, pixelated');

    await page.keyboard.press('3');
    // The counter shows 180 once the throws are done; it does not depend on the dice.
    await waitForPicture(
      page,
      expectedBoard,
      (x, y) => x >= 120 && x <= 170 && y >= 395 && y <= 411,
      'throw counter',
    );
    await waitForPicture(page, expectedBoard, (x, y) => !isThrowDependent(x, y), 'board', 1000);
    console.log(
      'ok - after "3" the board\'s static parts are the replay\'s and 180 throws are counted',
    );

    await page.keyboard.press('Escape');
    await waitForPicture(page, expectedPrompt, everywhere, 'end prompt');
    console.log('ok - Esc shows the end prompt');

    await page.keyboard.press('n');
    await page.waitForSelector('body[data-state="ended"]', {timeout: 10000});
    const blank = Buffer.alloc(W * H, 0);
    await waitForPicture(page, blank, everywhere, 'ended picture', 1000);
    const endedText = await page.locator('#ended').innerText();
    if (!(await page.locator('#restart').isVisible()) || !/beendet/.test(endedText)) {
      throw new Error(`the ended line is missing: "${endedText}"`);
    }
    console.log('ok - "n" ends the program: blank picture, the ended line and a restart button');

    await page.locator('#restart').click();
    await page.waitForSelector('body[data-state="running"]');
    await waitForPicture(page, expectedTitle, everywhere, 'title after restart');
    console.log('ok - the restart button shows the title again');

    if (problems.length > 0) throw new Error(problems.join('\n'));
  },
  async () => {
    await context.close();
    server.close();
  },
);
