// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" with the inputs that froze the page or passed its limits, in headless
// Chromium, whose long tasks (PerformanceObserver 'longtask') are watched all the while: a zip
// bomb (1.5 GB of zeros declaring 100 bytes) beside good entries, ten 60 MB entries in a zip,
// a zip of 10,000 entries, a 203 MB CSV and one of 2 million rows. Each is read in the worker
// with the progress line shown, no task of the page freezes it (a second; its speed, a task
// of 100 ms at most, is bench/web_pool_tasks.sh's, which runs this with TARGET_MS), what was
// pooled before stays, and the 203 MB file can be stopped with "Abbrechen". The inputs are made here, in
// the scratch folder, and removed with it.
//
//   node pool_large_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR [TARGET_MS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {launchBrowser, runChecks} from './browser.mjs';
import {check} from './engines.mjs';
import {serveDirectory} from './serve.mjs';
import {crc32, makeZip, pageCsv, seeded, zeroBomb} from './zip_maker.mjs';

const [siteDir, , workDir, target] = process.argv.slice(2);
// A task this long is a frozen page (the reading on the page's thread took 6.8 s). How short
// the tasks are is measured in the benchmark, which gives the target to report against.
const FROZEN_MS = 1000;
const TARGET_MS = target ? Number(target) : null;
const against = (ms) =>
  TARGET_MS === null
    ? ''
    : ms <= TARGET_MS
      ? ` (target ${TARGET_MS} ms: met)`
      : ` (target ${TARGET_MS} ms: MISSED)`;
const MB = 1024 * 1024;

// A CSV of the page's form, written to `file` in pieces until it has `bytes` bytes or `rows`
// rows; its throws' count.
function writeCsv(file, {bytes = Infinity, rows = Infinity}, seed) {
  const random = seeded(seed);
  const fd = fs.openSync(file, 'w');
  let written = 0;
  let n = 0;
  const header = '\uFEFFSitzung;Wurf;Würfel 1;Würfel 2;Summe\r\n';
  fs.writeSync(fd, header);
  written += Buffer.byteLength(header);
  while (written < bytes && n < rows) {
    const lines = [];
    for (let i = 0; i < 10000 && n < rows; ++i) {
      const a = 1 + Math.floor(random() * 6);
      const b = 1 + Math.floor(random() * 6);
      ++n;
      lines.push(`${1 + Math.floor(n / 100000)};${n};${a};${b};${a + b}\r\n`);
    }
    const text = lines.join('');
    fs.writeSync(fd, text);
    written += text.length;
  }
  fs.closeSync(fd);
  return n;
}

const inputs = path.join(workDir, 'inputs');
fs.mkdirSync(inputs);
const good = pageCsv(180, seeded(1));
const goodFile = path.join(inputs, 'vorher.csv');
fs.writeFileSync(goodFile, good);

const bomb = zeroBomb(1536);
const bombFile = path.join(inputs, 'bombe.zip');
fs.writeFileSync(
  bombFile,
  makeZip([
    {name: 'a.csv', data: pageCsv(50, seeded(2))},
    {name: 'bombe.csv', packed: bomb.data, size: 100, crc: bomb.crc},
    {name: 'b.csv', data: pageCsv(50, seeded(3)), deflate: true},
  ]),
);

// Ten entries of 60 MB, one deflated list under ten names.
const sixty = path.join(workDir, 'sixty.csv');
const sixtyThrows = writeCsv(sixty, {bytes: 60 * MB}, 4);
const sixtyBytes = fs.readFileSync(sixty);
const packed = zlib.deflateRawSync(sixtyBytes, {level: 1});
const sixtyCrc = crc32(sixtyBytes);
fs.rmSync(sixty);
const tenFile = path.join(inputs, 'zehn.zip');
fs.writeFileSync(
  tenFile,
  makeZip(
    Array.from({length: 10}, (_, i) => ({
      name: `schueler-${i}/wuerfe.csv`,
      packed,
      size: sixtyBytes.length,
      crc: sixtyCrc,
    })),
  ),
);

const random = seeded(5);
const manyFile = path.join(inputs, 'tausende.zip');
fs.writeFileSync(
  manyFile,
  makeZip(
    Array.from({length: 10000}, (_, i) => ({
      name: `s${i}/w.csv`,
      data: pageCsv(3, random),
    })),
  ),
);

const hugeFile = path.join(inputs, 'riesig.csv');
const hugeThrows = writeCsv(hugeFile, {bytes: 203 * MB}, 6);
const rowsFile = path.join(inputs, 'zeilen.csv');
writeCsv(rowsFile, {rows: 2000000}, 7);

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(workDir, {width: 1400, height: 1000});
const problems = [];
await runChecks(
  async () => {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    });
    await page.addInitScript(() => {
      window.longTasks = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.longTasks.push({start: entry.startTime, duration: entry.duration});
        }
      }).observe({type: 'longtask', buffered: true});
      // The frames too: a task's rendering (a long table laid out) is in its frame's time.
      window.longFrames = [];
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
          window.longFrames.push({start: entry.startTime, duration: entry.duration});
        }
      }).observe({type: 'long-animation-frame', buffered: true});
    });
    await page.goto(url);
    await page.waitForSelector('body.ready');
    // The observer sees a task of the page that is too long: one made on purpose.
    const before = await page.evaluate(() => performance.now());
    await page.evaluate(() => {
      setTimeout(() => {
        for (const end = performance.now() + 200; performance.now() < end;);
      });
    });
    await page.waitForFunction(
      (s) => window.longTasks.some((t) => t.start >= s && t.duration >= 150),
      before,
    );

    let reads = 0;
    // Picks `files`; waits until they are read, watching the progress line; the page's long
    // tasks meanwhile, the status and the messages.
    async function pick(files, {stopAfterMs} = {}) {
      const since = await page.evaluate(() => performance.now());
      const started = Date.now();
      await page.setInputFiles('#pool-files', files);
      let progressSeen = '';
      if (stopAfterMs !== undefined) {
        await page.waitForFunction(() => !document.getElementById('pool-progress').hidden);
        await page.waitForTimeout(stopAfterMs);
        progressSeen = await page.locator('#pool-progress-text').innerText();
        await page.locator('#pool-stop').click();
      }
      for (;;) {
        const state = await page.evaluate(
          (n) => ({
            read: document.getElementById('pool').dataset.read === String(n),
            progress: document.getElementById('pool-progress').hidden
              ? ''
              : document.getElementById('pool-progress-text').textContent,
          }),
          reads + 1,
        );
        if (state.progress) progressSeen = state.progress;
        if (state.read) break;
        check(Date.now() - started < 240000, `${files} not read in 240 s`);
        await page.waitForTimeout(50);
      }
      ++reads;
      // A task that ends the reading is seen by the observer a moment later.
      await page.waitForTimeout(300);
      return page
        .evaluate(
          ([since, progressSeen]) => ({
            longest: Math.max(
              0,
              ...window.longTasks.filter((t) => t.start >= since).map((t) => t.duration),
            ),
            longestFrame: Math.max(
              0,
              ...window.longFrames.filter((t) => t.start >= since).map((t) => t.duration),
            ),
            status: document.getElementById('pool-status').textContent,
            messages: document.getElementById('pool-messages').innerText,
            rows: document.querySelectorAll('#pool-rows tr').length,
            total: document.querySelector('#pool-total td')?.textContent,
            progressSeen,
            seconds: 0,
          }),
          [since, progressSeen],
        )
        .then((result) => ({...result, seconds: (Date.now() - started) / 1000}));
    }
    const report = (what, r) =>
      `${what}: ${r.seconds.toFixed(1)} s, longest task ${r.longest.toFixed(0)} ms ` +
      `(frame ${r.longestFrame.toFixed(0)} ms), ` +
      `progress "${r.progressSeen}"` +
      against(r.longest);
    const quick = (what, r) =>
      check(r.longest <= FROZEN_MS, `${what}: a task of ${r.longest.toFixed(0)} ms froze the page`);

    let r = await pick([goodFile]);
    check(r.total === '180', `the first file: total ${r.total}`);
    r = await pick([bombFile]);
    quick('the zip bomb', r);
    check(r.total === '280' && r.rows === 3, `after the bomb: ${r.rows} rows, total ${r.total}`);
    check(
      /bombe\.zip: bombe\.csv: entpackt größer als die 100 Bytes, die das Archiv angibt; beim Entpacken angehalten \(eine ZIP-Bombe\?\)/.test(
        r.messages,
      ),
      `the bomb's message: ${r.messages}`,
    );
    console.log(
      `ok - ${report('a 1.5 GB zip bomb declaring 100 bytes', r)}; stopped and said ` +
        "why in German, the file pooled before and the archive's good entries kept",
    );

    r = await pick([tenFile]);
    quick('ten 60 MB entries', r);
    check(r.total === String(180 + 100 + 10 * sixtyThrows), `ten entries: total ${r.total}`);
    check(
      /9 Dateien haben dieselben Würfe wie eine schon gesammelte/.test(r.messages),
      `the same lists under ten names are not asked about: ${r.messages}`,
    );
    console.log(
      `ok - ${report(`ten 60 MB entries (${10 * sixtyThrows} throws)`, r)}; the nine ` +
        'lists like the first pooled and asked about',
    );
    const heap = await page.evaluate(() => performance.memory?.usedJSHeapSize ?? 0);
    check(heap < 400 * MB, `the page's heap holds ${(heap / MB).toFixed(0)} MB after 600 MB read`);
    console.log(`ok - the page's heap after the 600 MB: ${(heap / MB).toFixed(0)} MB`);

    await page.locator('#pool-clear').click();
    r = await pick([manyFile]);
    quick('10,000 entries', r);
    check(
      r.total === '30000' && r.rows === 501 && r.status === '',
      `10,000 entries: ${r.rows} rows, ${r.total}, "${r.status}"`,
    );
    console.log(
      `ok - ${report('a zip of 10,000 entries', r)}; 500 rows shown and the rest counted`,
    );

    await page.locator('#pool-clear').click();
    r = await pick([hugeFile], {stopAfterMs: 300});
    quick('stopping the 203 MB CSV', r);
    check(
      /Abgebrochen/.test(r.messages) &&
        (r.total ?? '0') === '0' &&
        /Lese riesig\.csv: \d/.test(r.progressSeen),
      `stopped: total ${r.total}, "${r.messages}", progress "${r.progressSeen}"`,
    );
    console.log(`ok - "Abbrechen" stops the 203 MB CSV at "${r.progressSeen}"`);
    r = await pick([hugeFile]);
    quick('the 203 MB CSV', r);
    check(r.total === String(hugeThrows), `203 MB: total ${r.total}, expected ${hugeThrows}`);
    console.log(`ok - ${report(`a 203 MB CSV (${hugeThrows} throws)`, r)}`);

    r = await pick([rowsFile]);
    quick('2 million rows', r);
    check(r.total === String(hugeThrows + 2000000), `2 million rows: total ${r.total}`);
    console.log(`ok - ${report('2 million rows', r)}`);
    // The sum chosen again: the table and the pool's chart of 14 million throws follow at once.
    const since = await page.evaluate(() => performance.now());
    await page.selectOption('#pool-sum', '2');
    await page.waitForTimeout(300);
    const longest = await page.evaluate(
      (s) => Math.max(0, ...window.longTasks.filter((t) => t.start >= s).map((t) => t.duration)),
      since,
    );
    check(
      longest <= FROZEN_MS,
      `choosing another sum: a task of ${longest.toFixed(0)} ms froze the page`,
    );
    console.log(
      `ok - another sum over ${hugeThrows + 2000000} pooled throws: longest task ` +
        `${longest.toFixed(0)} ms${against(longest)}`,
    );
    if (problems.length) throw new Error(problems.join('\n'));
  },
  async () => {
    await context.close();
    server.close();
  },
);
