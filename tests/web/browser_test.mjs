// SPDX-License-Identifier: GPL-2.0-or-later
// Drives the web build in one browser engine (chromium, firefox or webkit) and compares what
// its canvas shows with the headless replay's pictures: the title, the board after mode 3's
// 180 throws (its static parts), the end prompt, the ended page and a restart.
//
//   node browser_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import {runChecks} from './browser.mjs';
import {check, openEngine, waitUntil} from './engines.mjs';
import {H, W, replay, waitForPicture as waitFor} from './picture.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const DEADLINE_MS = 60000;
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
const page = await openEngine(engineName, workDir, {width: 1700, height: 1100});
const inState = (state) =>
  waitUntil(
    page,
    (s) => document.body.dataset.state === s,
    state,
    `the page ${state}`,
    DEADLINE_MS,
  );
await runChecks(
  async () => {
    await page.goto(url);
    await inState('running');

    await waitForPicture(page, expectedTitle, everywhere, 'title screen');
    console.log(`ok - ${engineName}: the title screen is the replay's, pixel for pixel`);

    // Whole-number scaling, without smoothing, in a stage of 1700 x 1100 less the bar: the
    // keys and the panel (shown by a touch screen and a wide one) folded away.
    await waitUntil(
      page,
      () => document.body.classList.contains('ready'),
      null,
      'ready',
      DEADLINE_MS,
    );
    for (const [button, on] of [
      ['#show-keys', 'keys-on'],
      ['#show-stats', 'stats-off'],
    ]) {
      const shown = await page.evaluate((c) => document.body.classList.contains(c), on);
      if (shown === (on === 'keys-on')) await page.click(button);
    }
    await waitUntil(
      page,
      () => {
        const b = document.body.classList;
        return !b.contains('keys-on') && b.contains('stats-off');
      },
      null,
      'the keys and the panel folded',
      DEADLINE_MS,
    );
    // The picture takes the room it now has (the host fits it on the stage's resize).
    await waitUntil(
      page,
      () => {
        const stage = document.getElementById('stage');
        const roomy = stage.clientWidth >= 1280 && stage.clientHeight >= 960;
        const shown = document.getElementById('screen').getBoundingClientRect().width;
        return !roomy || shown * window.devicePixelRatio === 1280;
      },
      null,
      'the picture laid out again',
      DEADLINE_MS,
    );
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById('screen');
      const stage = document.getElementById('stage');
      return {
        room: [stage.clientWidth, stage.clientHeight],
        width: canvas.getBoundingClientRect().width,
        height: canvas.getBoundingClientRect().height,
        ratio: window.devicePixelRatio,
        rendering: getComputedStyle(canvas).imageRendering,
      };
    });
    const scale = (layout.width * layout.ratio) / W;
    // A window that the engine keeps smaller (headless Firefox: its screen's size) has no room
    // for twice the picture; there the check is left out, and said so.
    const roomy = layout.room[0] >= 2 * W && layout.room[1] >= 2 * H;
    if (
      roomy &&
      (scale !== 2 ||
        layout.height * layout.ratio !== H * scale ||
        layout.rendering !== 'pixelated')
    ) {
      throw new Error(`canvas shown as ${JSON.stringify(layout)}, expected scale 2, pixelated`);
    }
    console.log(
      roomy
        ? 'ok - the picture is scaled by 2 in a 1700 x 1100 page, pixelated'
        : `ok - skipped: the scale of 2, the stage is only ${layout.room.join(' x ')}`,
    );

    await page.press('3');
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

    await page.press('Escape');
    await waitForPicture(page, expectedPrompt, everywhere, 'end prompt');
    console.log('ok - Esc shows the end prompt');

    // A run ends by dropping its frames (the page's build has no C++ exceptions): every end
    // gives back the run's stack and memory. Seen at each end: the stack pointer, whether the
    // frames' copy is still held, and where blocks from 4 MB down to 16 KB are allocated, which
    // shows the free memory's layout.
    const leftAtEnd = () =>
      page.evaluate(() => {
        // The program's script's own names, global in the page.
        const program = window;
        const blocks = [22, 20, 18, 16, 14].map((bits) => program._malloc(1 << bits));
        blocks.forEach((block) => program._free(block));
        return {stack: program.stackSave(), blocks, saved: program.Asyncify.currData};
      });
    const runToEnd = async (what) => {
      await page.press('3');
      await waitForPicture(
        page,
        expectedBoard,
        (x, y) => x >= 120 && x <= 170 && y >= 395 && y <= 411,
        `throw counter (${what})`,
      );
      await page.press('Escape');
      await waitForPicture(page, expectedPrompt, everywhere, `end prompt (${what})`);
      await page.press('n');
      await inState('ended');
    };

    await page.press('n');
    await inState('ended');
    const firstEnd = await leftAtEnd();
    const blank = Buffer.alloc(W * H, 0);
    await waitForPicture(page, blank, everywhere, 'ended picture', 1000);
    const ended = await page.evaluate(() => ({
      text: document.getElementById('ended').textContent,
      restart: document.getElementById('restart').getClientRects().length > 0,
    }));
    check(
      ended.restart && /beendet/.test(ended.text),
      `the ended line is missing: "${ended.text}"`,
    );
    console.log('ok - "n" ends the program: blank picture, the ended line and a restart button');

    await page.click('#restart');
    await inState('running');
    await waitForPicture(page, expectedTitle, everywhere, 'title after restart');
    console.log('ok - the restart button shows the title again');

    for (const run of [2, 3]) {
      await runToEnd(`run ${run}`);
      const left = await leftAtEnd();
      check(
        left.saved === null && JSON.stringify(left) === JSON.stringify(firstEnd),
        `after run ${run}'s end the program's stack and memory are not as after the first: ` +
          `${JSON.stringify(left)} against ${JSON.stringify(firstEnd)}`,
      );
      await page.click('#restart');
      await inState('running');
      await waitForPicture(page, expectedTitle, everywhere, `title after restart ${run}`);
    }
    console.log('ok - two more runs ended and started again: stack and memory as after the first');

    check(page.problems.length === 0, page.problems.join('\n'));
  },
  async () => {
    await page.close();
    server.close();
  },
);
