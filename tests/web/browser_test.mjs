// Drives the web build in headless Chromium and compares what its canvas shows with the
// headless replay's pictures: the title, the board after mode 3's 180 throws (its static
// parts), the end prompt, the ended page and a restart.
//
//   node browser_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, replayTool, workDir] = process.argv.slice(2);
const W = 640;
const H = 480;

function replayPicture(keys) {
  const file = path.join(workDir, `expected-${Buffer.from(keys).toString('hex') || 'none'}.raw`);
  execFileSync(replayTool, ['--keys', keys, '--raw', file]);
  return fs.readFileSync(file);
}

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
    if (x <= 184 && y <= 125) return false;  // "Würfel 1:", "Würfel 2:", "Summe:"
    if (x >= 470 && y <= 60) return false;   // "Abbruch mit Esc"
    return true;
  }
  return false;
}

function differences(actual, expected, region) {
  let count = 0;
  let first = null;
  for (let y = 0; y < H; ++y) {
    for (let x = 0; x < W; ++x) {
      if (!region(x, y)) continue;
      const i = y * W + x;
      if (actual[i] !== expected[i]) {
        ++count;
        if (!first) first = `(${x}, ${y}) shows ${actual[i]}, expected ${expected[i]}`;
      }
    }
  }
  return {count, first};
}

const everywhere = () => true;

// The canvas as colour indices (255 for a colour outside the palette).
async function readCanvas(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const palette = [
      0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
    ];
    const index = new Map(palette.map((rgb, i) => [rgb, i]));
    let text = '';
    for (let i = 0; i < data.length; i += 4) {
      const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      const found = data[i + 3] === 255 ? index.get(rgb) : undefined;
      text += String.fromCharCode(found === undefined ? 255 : found);
    }
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Polls the canvas until `region` matches, or fails with the last difference.
async function waitForPicture(page, expected, region, what, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let result;
  for (;;) {
    result = differences(await readCanvas(page), expected, region);
    if (result.count === 0) return;
    if (Date.now() > end) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${what}: ${result.count} pixels differ, first ${result.first}`);
}

const expectedTitle = replayPicture('');
const expectedBoard = replayPicture('3');
const expectedPrompt = replayPicture('3\\e');

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(workDir, {width: 1400, height: 1000});
const problems = [];
let failed = false;
try {
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
  });
  await page.goto(url);
  await page.waitForSelector('body[data-state="running"]');

  await waitForPicture(page, expectedTitle, everywhere, 'title screen');
  console.log('ok - the title screen is the replay\'s, pixel for pixel');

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
  if (scale !== 2 || layout.height * layout.ratio !== H * scale || layout.rendering !== 'pixelated') {
    throw new Error(`canvas shown as ${JSON.stringify(layout)}, expected scale 2, pixelated`);
  }
  console.log('ok - the picture is scaled by 2 in a 1400 x 1000 page, pixelated');

  await page.keyboard.press('3');
  // The counter shows 180 once the throws are done; it does not depend on the dice.
  await waitForPicture(page, expectedBoard,
                       (x, y) => x >= 120 && x <= 170 && y >= 395 && y <= 411, 'throw counter');
  await waitForPicture(page, expectedBoard, (x, y) => !isThrowDependent(x, y), 'board', 1000);
  console.log('ok - after "3" the board\'s static parts are the replay\'s and 180 throws are counted');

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
} catch (error) {
  failed = true;
  console.error(`not ok - ${error.message}`);
} finally {
  await context.close();
  server.close();
}
process.exit(failed ? 1 : 0);
