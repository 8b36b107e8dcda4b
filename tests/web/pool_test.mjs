// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" in one browser engine (chromium, firefox or webkit), the same test for
// each: the replay tool's --throws files for several
// clocks, the page's own CSV download, and a .zip of some of them, picked and dropped; the table
// and the pool against the same throws counted here; a file that is no throw list refused by
// name and line with the pool kept.
//
//   node pool_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {check} from './engines.mjs';
import {DICE_ARGS, DICE_SEED, harness, seededDice} from './harness.mjs';
import {serveDirectory} from './serve.mjs';
import {
  Problems,
  axeViolations,
  boxOf,
  dropFiles,
  fileOnDisk,
  pickFiles,
  runInEngine,
  visible,
  waitFor,
  waitForThrows,
} from './steps.mjs';
import {decimal} from '../../web/lesson/format.js';
import * as statistics from '../../web/lesson/statistics.js';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const S = {...statistics, decimal};

// The replay's throws of mode 3's run (180) and `more` blanks, at a clock (or with `dice`,
// the seeded sound dice of the page under test).
function replayThrows(clock, more, dice = []) {
  const file = path.join(
    workDir,
    `throws-${clock.replace(/\W/g, '')}-${more}${dice.length ? '-seeded' : ''}.txt`,
  );
  execFileSync(replayTool, [
    ...dice,
    '--keys',
    '3' + ' '.repeat(more),
    '--clock',
    clock,
    // A reading every hundredth: the program's dice, one throw per reading.
    '--tick-ms',
    '10',
    '--throws',
    file,
  ]);
  return file;
}
function sumsOf(file) {
  const text = fs
    .readFileSync(file, 'utf8')
    .replace(/^\uFEFF/, '')
    .trim()
    .split(/\r?\n/);
  const lines = /^\d/.test(text[0]) ? text : text.slice(1);
  // The sum: the replay's last field, the CSV's fifth (its sixth the source of the dice).
  return lines.map((line) => {
    const fields = line.split(/[ ;]/);
    return Number(line.includes(';') ? fields[4] : fields[3]);
  });
}
const percent = (x) => S.decimal(100 * x, 1) + '\u202f%';

const say = (text) => console.log(`ok - ${engineName}: ${text}`);

const tableRows = (engine) =>
  engine.evaluate(() =>
    Array.from(document.querySelectorAll('#pool-rows tr, #pool-total tr'), (row) =>
      Array.from(row.cells, (c) => c.textContent),
    ),
  );

// Waits until the table shows `rows` (a wait on the clock: the worker reads the files).
async function tableIs(engine, rows, what) {
  try {
    await waitFor(
      engine,
      (want) =>
        JSON.stringify(
          Array.from(document.querySelectorAll('#pool-rows tr, #pool-total tr'), (row) =>
            Array.from(row.cells, (c) => c.textContent),
          ),
        ) === want,
      JSON.stringify(rows),
      what,
    );
  } catch (error) {
    throw new Error(
      `${error.message}: ${JSON.stringify(await tableRows(engine))}, ` +
        `expected ${JSON.stringify(rows)}`,
      {cause: error},
    );
  }
}

// The rows the page should show for these files [name, sums, source as the table says it,
// "–" where a file does not say], counted here; the pool's source is the one its files name.
function expectedRows(named, sum) {
  const row = (name, tally, source) => [
    name,
    String(tally.n),
    percent(S.relativeFrequency(tally, sum)),
    S.decimal(S.chiSquared(tally), 2),
    source,
  ];
  const tallies = named.map(([, sums]) => S.tallyOfSums(sums));
  const sources = named.map(([, , source = '–']) => source);
  const said = new Set(sources.filter((source) => source !== '–'));
  return [
    ...named.map(([name], i) => row(name, tallies[i], sources[i])),
    row('Zusammen', S.poolTallies(tallies), said.size > 1 ? 'gemischt' : [...said][0] || '–'),
  ];
}

const text = (engine, id) => engine.evaluate((i) => document.getElementById(i).innerText, id);
const value = (engine, id) => engine.evaluate((i) => document.getElementById(i).value, id);
const sumChosen = (engine, sum, what) =>
  waitFor(
    engine,
    (s) =>
      document.getElementById('pool-sum').value === s &&
      document.getElementById('pool-sum-head').textContent === `Summe ${s}`,
    String(sum),
    what,
  );

// The page's clock stands still at 10:15 (the browser runs in UTC).
const server = await serveDirectory(siteDir, 0, {
  prelude: `(${harness})(${Date.UTC(2026, 11, 24, 10, 15, 0)});(${seededDice})(${DICE_SEED});`,
});
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const pageReady = (engine) =>
  waitFor(
    engine,
    () => document.body.classList.contains('ready') && window.diceSeeded,
    null,
    'the page ready',
  );

await runInEngine(
  engineName,
  workDir,
  {viewport: {width: 1400, height: 1000}, cleanUp: () => server.close()},
  async (engine) => {
    const problems = new Problems();
    await problems.collect(engine, 'the pool');
    await engine.goto(url);
    await pageReady(engine);

    // The page's own CSV: mode 3's run and five blanks at its fixed clock.
    await engine.press('3');
    await waitForThrows(engine, 180);
    for (let i = 0; i < 5; ++i) await engine.press(' ');
    await waitForThrows(engine, 185);
    const pageCsv = path.join(workDir, 'seite.csv');
    fs.writeFileSync(pageCsv, (await engine.download('#save-csv', 'click')).bytes);
    const sameClock = replayThrows('10:15:00.00', 5, DICE_ARGS);
    check(
      JSON.stringify(sumsOf(pageCsv)) === JSON.stringify(sumsOf(sameClock)),
      "the page's CSV is not the replay's throws for the same clock",
    );

    // Picked: the page's CSV and two replay files.
    const a = replayThrows('08:00:00.00', 20);
    const b = replayThrows('11:59:59.50', 0);
    await pickFiles(engine, [fileOnDisk(pageCsv), fileOnDisk(a), fileOnDisk(b)]);
    let named = [
      ['seite.csv', sumsOf(pageCsv), 'Generator'],
      [path.basename(a), sumsOf(a)],
      [path.basename(b), sumsOf(b)],
    ];
    await tableIs(engine, expectedRows(named, 7), 'the table of the picked files');
    say(
      'picked files: one row each (n, share of 7, χ²) and the pool, as counted from ' +
        "the replay's throws",
    );

    // Dropped: a .zip of two more, made by zip(1), and a file that is no throw list.
    const c = replayThrows('13:00:00.00', 40);
    const d = replayThrows('14:30:00.00', 0);
    const zipFile = path.join(workDir, 'klasse.zip');
    fs.mkdirSync(path.join(workDir, 'Abgaben'));
    fs.copyFileSync(c, path.join(workDir, 'Abgaben', 'c.txt'));
    fs.copyFileSync(d, path.join(workDir, 'Abgaben', 'd.txt'));
    execFileSync('zip', ['-q', zipFile, 'Abgaben/c.txt', 'Abgaben/d.txt'], {cwd: workDir});
    const bad = path.join(workDir, 'falsch.csv');
    fs.writeFileSync(
      bad,
      fs.readFileSync(pageCsv, 'utf8').replace(/\r\n([^\r]*)\r\n$/, '\r\n1;2;3\r\n'),
    );
    await dropFiles(engine, [fileOnDisk(zipFile), fileOnDisk(bad)]);
    named = [
      ...named,
      ['klasse.zip: Abgaben/c.txt', sumsOf(c)],
      ['klasse.zip: Abgaben/d.txt', sumsOf(d)],
    ];
    await tableIs(engine, expectedRows(named, 7), 'the table after the drop');
    const lastLine = fs.readFileSync(bad, 'utf8').trim().split('\r\n').length;
    await waitFor(
      engine,
      () => /nicht übernommen/.test(document.getElementById('pool-status').textContent),
      null,
      'the refusal in the status line',
    );
    const message = await text(engine, 'pool-messages');
    check(message.startsWith(`falsch.csv, Zeile ${lastLine}: „1;2;3“`), `message "${message}"`);
    check(
      /1 Datei nicht übernommen/.test(await text(engine, 'pool-status')),
      'the refusal is not in the status line',
    );
    const violations = await axeViolations(engine);
    check(violations.length === 0, `axe-core with the pool shown: ${violations.join('; ')}`);
    say(
      `a dropped .zip adds its files; "${message}", the pool kept; no axe-core ` +
        'violation with the table and the message shown',
    );

    // Another sum: the table's column and the pool follow.
    await engine.evaluate(() => {
      const select = document.getElementById('pool-sum');
      select.value = '2';
      select.dispatchEvent(new Event('change', {bubbles: true}));
    });
    await sumChosen(engine, 2, 'the sum 2 chosen in the list');
    await tableIs(engine, expectedRows(named, 2), 'the table for the sum 2');
    const pooled = S.poolTallies(named.map(([, sums]) => S.tallyOfSums(sums)));
    const summary = await text(engine, 'pool-summary');
    const p = S.chiSquaredPValue(S.chiSquared(pooled));
    check(
      summary.includes(`${pooled.n} Würfe`) &&
        summary.includes(p < 0.001 ? 'p = unter 0,001' : `p = ${S.decimal(p, 3)}`) &&
        summary.includes(S.reading(S.chiSquared(pooled))),
      `summary "${summary}"`,
    );
    const [marks, bars, line] = await engine.evaluate(() =>
      ['#pool-law circle.mark', '#pool-bars rect.bar', '#pool-law polyline.frequency'].map(
        (s) => document.querySelectorAll(s).length,
      ),
    );
    check(
      marks === 5 && bars === 11 && line === 1,
      `${marks} file dots, ${bars} bars and ${line} line in the pooled charts`,
    );
    await engine.click('#pool-bars [data-sum="12"] .hit');
    await sumChosen(engine, 12, 'the sum 12 chosen by a click on its bar');
    await tableIs(engine, expectedRows(named, 12), 'the table for the sum 12');
    // One sum on the whole page: the convergence chart's follows, and leads.
    check((await value(engine, 'law-sum')) === '12', "the page's sum did not follow");
    await engine.click('#chart [data-sum="6"] .hit');
    await sumChosen(engine, 6, "the sum 6 chosen for the pool by a click on the page's chart");
    say(
      'choosing the sum 2 changes the table; the summary names p and its ' +
        "reading; the pool's 11 bars and its frequency with a dot for each file; a " +
        "click on a bar chooses its sum, for the page's charts too, and theirs for the " +
        'pool',
    );

    // The same file again is refused; "Leeren" empties the pool.
    await pickFiles(engine, [fileOnDisk(a)]);
    await waitFor(
      engine,
      () => /schon gesammelt/.test(document.getElementById('pool-messages').textContent),
      null,
      'the same file refused',
    );
    const rowsNow = await engine.evaluate(() => document.querySelectorAll('#pool-rows tr').length);
    check(rowsNow === 5, `a file pooled twice: ${rowsNow} rows`);
    await engine.click('#pool-clear');
    await waitFor(
      engine,
      () => document.querySelectorAll('#pool-rows tr').length === 0,
      null,
      'the pool emptied',
    );
    say('the same throws are not pooled twice, and "Leeren" empties the pool');

    // On a screen where the panel starts folded, a dropped file opens it on the pool.
    await engine.resize({width: 1024, height: 768});
    await problems.collect(engine, 'the pool at 1024 x 768');
    await engine.reload();
    await pageReady(engine);
    check(!(await visible(engine, '#stats')), 'the panel is not folded at 1024 x 768');
    await dropFiles(engine, [fileOnDisk(a, 'a.txt')]);
    await waitFor(
      engine,
      () => document.querySelectorAll('#pool-rows tr').length === 1,
      null,
      'the dropped file pooled',
    );
    await waitFor(
      engine,
      () => {
        const r = document.getElementById('pool-title').getBoundingClientRect();
        return r.height > 0 && r.y >= 0 && r.y < window.innerHeight;
      },
      null,
      'the pool in sight after a drop',
    );
    check(await visible(engine, '#stats'), 'after a drop the panel stays folded');
    say(
      'a file dropped on a page with the panel folded opens it on the pool ' +
        `(${JSON.stringify(await boxOf(engine, '#pool-title'))})`,
    );
    await problems.check(engine);
    say('no console errors');
  },
);
