// SPDX-License-Identifier: GPL-2.0-or-later
// How soon after navigation the page's canvas shows the title, in headless Chromium on a
// local server, on a first visit (a new profile each time) and on a reload (its files from
// the service worker). The anchor is a bare page on the same server that puts the same
// picture on a canvas from an inline script: the least any page needs to show a picture.
//
//   node title_time.mjs SITE_DIR TITLE_RAW WORK_DIR [RUNS]
// Prints one line per measure: NAME MIN MEDIAN MAX (milliseconds).
import fs from 'node:fs';
import path from 'node:path';
import {launchBrowser} from './browser.mjs';
import {serveDirectory} from './serve.mjs';

const [siteDir, titleRaw, workDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 7);
const title = fs.readFileSync(titleRaw).toString('base64');

// The bare page: the title's colour runs inline, turned into RGBA and put on a canvas shown
// at twice its size, as the page shows it in the same window.
const runsOfTitle = [];
const raw = fs.readFileSync(titleRaw);
for (let i = 0; i < raw.length;) {
  let end = i + 1;
  while (end < raw.length && raw[end] === raw[i]) ++end;
  runsOfTitle.push(raw[i], end - i);
  i = end;
}
const bareDir = fs.mkdtempSync(path.join(workDir, 'bare-'));
fs.writeFileSync(
  path.join(bareDir, 'index.html'),
  `<!doctype html>
<body style="margin: 0; background: #000">
<canvas id="screen" width="640" height="480"
        style="width: 1280px; height: 960px; image-rendering: pixelated"></canvas>
<script>
  var runs = [${runsOfTitle.join(',')}];
  var palette = [0x000000, 0xAA0000, 0x00AA00, 0xAAAA00, 0x0000AA, 0xAA00AA, 0x0055AA, 0xAAAAAA,
                 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF];
  var context = document.getElementById('screen').getContext('2d');
  var image = context.createImageData(640, 480);
  var pixels = new Uint32Array(image.data.buffer);
  for (var r = 0, at = 0; r < runs.length; r += 2) {
    pixels.fill(0xFF000000 | palette[runs[r]], at, at + runs[r + 1]);
    at += runs[r + 1];
  }
  context.putImageData(image, 0, 0);
</script>
`,
);

// Notes, after every putImageData on #screen, whether the canvas now shows the title: the
// time it first does, and the page's first contentful paint.
function watchForTitle(expectedBase64) {
  const expected = Uint8Array.from(atob(expectedBase64), (c) => c.charCodeAt(0));
  const palette = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
    0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (window.titleMs !== undefined || this.canvas.id !== 'screen') return;
    const data = this.getImageData(0, 0, 640, 480).data;
    for (let i = 0; i < expected.length; ++i) {
      const rgb = (data[4 * i] << 16) | (data[4 * i + 1] << 8) | data[4 * i + 2];
      if (rgb !== palette[expected[i]]) return;
    }
    window.titleMs = performance.now();
  };
  // The first paint with content: the title's, on a page that has only its canvas to show.
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') window.paintedMs = entry.startTime;
    }
  }).observe({type: 'paint', buffered: true});
}

async function timeTitle(page, load) {
  await load();
  await page.waitForFunction(
    () => window.paintedMs !== undefined && window.titleMs !== undefined,
    null,
    {timeout: 20000},
  );
  return page.evaluate(() => [window.titleMs, window.paintedMs]);
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return [sorted[0], sorted[Math.floor(sorted.length / 2)], sorted[sorted.length - 1]];
};

const page = await serveDirectory(siteDir);
const bare = await serveDirectory(bareDir);
const results = {first: [], painted: [], reload: [], bare: [], bare_painted: []};
try {
  for (let run = 0; run < runs; ++run) {
    // Each first visit in a browser of its own, as a person's first visit would be.
    for (const which of ['bare', 'page']) {
      const {context, page: tab} = await launchBrowser(workDir, {width: 1700, height: 1100});
      try {
        await tab.addInitScript(watchForTitle, title);
        const server = which === 'bare' ? bare : page;
        const url = `http://127.0.0.1:${server.address().port}/index.html`;
        // The browser itself is up before the clock starts: a blank page first.
        await tab.goto('about:blank');
        const [first, painted] = await timeTitle(tab, () => tab.goto(url));
        if (which === 'bare') {
          results.bare.push(first);
          results.bare_painted.push(painted);
          continue;
        }
        results.first.push(first);
        results.painted.push(painted);
        await tab.evaluate(() => navigator.serviceWorker.ready);
        const [reload] = await timeTitle(tab, () => tab.reload());
        results.reload.push(reload);
      } finally {
        await context.close();
      }
    }
  }
} finally {
  page.close();
  bare.close();
}
for (const [name, values] of Object.entries(results)) {
  console.log(
    `${name} ${stats(values)
      .map((v) => v.toFixed(1))
      .join(' ')}`,
  );
}
const ratios = results.first.map((v, i) => v / results.bare[i]);
console.log(
  `first_over_bare ${stats(ratios)
    .map((v) => v.toFixed(2))
    .join(' ')}`,
);
