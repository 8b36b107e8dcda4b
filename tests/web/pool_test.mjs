// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" in headless Chromium: the replay tool's --throws files for several
// clocks, the page's own CSV download, and a .zip of some of them, picked and dropped; the table
// and the pool against the same throws counted here; a file that is no throw list refused by
// name and line with the pool kept.
//
//   node pool_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';
import {check} from './engines.mjs';
import {launchBrowser, runChecks} from './browser.mjs';
import {DICE_ARGS, DICE_SEED, seededDice} from './harness.mjs';
import {serveDirectory} from './serve.mjs';
import {decimal} from '../../web/lesson/format.js';
import * as statistics from '../../web/lesson/statistics.js';

const [siteDir, replayTool, workDir] = process.argv.slice(2);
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

async function tableRows(page) {
  return page
    .locator('#pool-rows tr, #pool-total tr')
    .evaluateAll((rows) => rows.map((row) => Array.from(row.cells, (c) => c.textContent)));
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

async function dropFiles(page, files) {
  const payload = files.map(([name, file]) => [name, fs.readFileSync(file).toString('base64')]);
  const transfer = await page.evaluateHandle((list) => {
    const data = new DataTransfer();
    for (const [name, base64] of list) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      data.items.add(new File([bytes], name));
    }
    return data;
  }, payload);
  await page.dispatchEvent('#stage', 'dragover', {dataTransfer: transfer});
  await page.dispatchEvent('#stage', 'drop', {dataTransfer: transfer});
}

const server = await serveDirectory(siteDir);
const url = `http://127.0.0.1:${server.address().port}/index.html`;
const {context, page} = await launchBrowser(
  workDir,
  {width: 1400, height: 1000},
  {timezoneId: 'UTC', acceptDownloads: true},
);
const problems = [];
await runChecks(
  async () => {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console: ${m.text()}`);
    });
    await page.clock.setFixedTime(new Date(Date.UTC(2026, 11, 24, 10, 15, 0)));
    await page.addInitScript(seededDice, DICE_SEED);
    await page.goto(url);
    await page.waitForSelector('body.ready');
    await page.waitForFunction(() => window.diceSeeded);

    // The page's own CSV: mode 3's run and five blanks at its fixed clock.
    await page.keyboard.press('3');
    await page.waitForFunction(
      () => document.getElementById('stats-n').textContent === '180',
      null,
      {timeout: 20000},
    );
    for (let i = 0; i < 5; ++i) await page.keyboard.press(' ');
    await page.waitForFunction(() => document.getElementById('stats-n').textContent === '185');
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.locator('#save-csv').click(),
    ]);
    const pageCsv = path.join(workDir, 'seite.csv');
    fs.copyFileSync(await download.path(), pageCsv);
    const sameClock = replayThrows('10:15:00.00', 5, DICE_ARGS);
    check(
      JSON.stringify(sumsOf(pageCsv)) === JSON.stringify(sumsOf(sameClock)),
      "the page's CSV is not the replay's throws for the same clock",
    );

    // Picked: the page's CSV and two replay files.
    const a = replayThrows('08:00:00.00', 20);
    const b = replayThrows('11:59:59.50', 0);
    await page.setInputFiles('#pool-files', [pageCsv, a, b]);
    let named = [
      ['seite.csv', sumsOf(pageCsv), 'Generator'],
      [path.basename(a), sumsOf(a)],
      [path.basename(b), sumsOf(b)],
    ];
    await page.waitForFunction((n) => document.querySelectorAll('#pool-rows tr').length === n, 3);
    let shown = await tableRows(page);
    check(
      JSON.stringify(shown) === JSON.stringify(expectedRows(named, 7)),
      `table ${JSON.stringify(shown)}, expected ${JSON.stringify(expectedRows(named, 7))}`,
    );
    console.log(
      'ok - picked files: one row each (n, share of 7, χ²) and the pool, as counted from ' +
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
    await dropFiles(page, [
      ['klasse.zip', zipFile],
      ['falsch.csv', bad],
    ]);
    named = [
      ...named,
      ['klasse.zip: Abgaben/c.txt', sumsOf(c)],
      ['klasse.zip: Abgaben/d.txt', sumsOf(d)],
    ];
    await page.waitForFunction((n) => document.querySelectorAll('#pool-rows tr').length === n, 5);
    shown = await tableRows(page);
    check(
      JSON.stringify(shown) === JSON.stringify(expectedRows(named, 7)),
      `table after the drop ${JSON.stringify(shown)}`,
    );
    const lastLine = fs.readFileSync(bad, 'utf8').trim().split('\r\n').length;
    const message = await page.locator('#pool-messages').innerText();
    check(message.startsWith(`falsch.csv, Zeile ${lastLine}: „1;2;3“`), `message "${message}"`);
    check(
      /1 Datei nicht übernommen/.test(await page.locator('#pool-status').innerText()),
      'the refusal is not in the status line',
    );
    await page.addScriptTag({
      content: fs.readFileSync(
        createRequire(import.meta.url).resolve('axe-core/axe.min.js'),
        'utf8',
      ),
    });
    const violations = await page.evaluate(async () =>
      (await window.axe.run(document)).violations.map(
        (v) => `${v.id} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`,
      ),
    );
    check(violations.length === 0, `axe-core with the pool shown: ${violations.join('; ')}`);
    console.log(
      `ok - a dropped .zip adds its files; "${message}", the pool kept; no axe-core ` +
        'violation with the table and the message shown',
    );

    // Another sum: the table's column and the pool follow.
    await page.selectOption('#pool-sum', '2');
    shown = await tableRows(page);
    check(JSON.stringify(shown) === JSON.stringify(expectedRows(named, 2)), 'table for the sum 2');
    const pooled = S.poolTallies(named.map(([, sums]) => S.tallyOfSums(sums)));
    const summary = await page.locator('#pool-summary').innerText();
    const p = S.chiSquaredPValue(S.chiSquared(pooled));
    check(
      summary.includes(`${pooled.n} Würfe`) &&
        summary.includes(p < 0.001 ? 'p = unter 0,001' : `p = ${S.decimal(p, 3)}`) &&
        summary.includes(S.reading(S.chiSquared(pooled))),
      `summary "${summary}"`,
    );
    const marks = await page.locator('#pool-law circle.mark').count();
    const bars = await page.locator('#pool-bars rect.bar').count();
    const line = await page.locator('#pool-law polyline.frequency').count();
    check(
      marks === 5 && bars === 11 && line === 1,
      `${marks} file dots, ${bars} bars and ${line} line in the pooled charts`,
    );
    await page.locator('#pool-bars [data-sum="12"] .hit').click();
    check(
      (await page.locator('#pool-sum').inputValue()) === '12' &&
        (await page.locator('#pool-sum-head').innerText()) === 'Summe 12',
      'a click on the bar of 12 does not choose it',
    );
    shown = await tableRows(page);
    check(
      JSON.stringify(shown) === JSON.stringify(expectedRows(named, 12)),
      'table for the sum 12',
    );
    // One sum on the whole page: the convergence chart's follows, and leads.
    check((await page.locator('#law-sum').inputValue()) === '12', "the page's sum did not follow");
    await page.locator('#chart [data-sum="6"] .hit').click();
    check(
      (await page.locator('#pool-sum').inputValue()) === '6' &&
        (await page.locator('#pool-sum-head').innerText()) === 'Summe 6',
      "a click on the bar of 6 of the page's chart does not choose it for the pool",
    );
    console.log(
      'ok - choosing the sum 2 changes the table; the summary names p and its ' +
        "reading; the pool's 11 bars and its frequency with a dot for each file; a " +
        "click on a bar chooses its sum, for the page's charts too, and theirs for the " +
        'pool',
    );

    // The same file again is refused; "Leeren" empties the pool.
    await page.setInputFiles('#pool-files', [a]);
    await page.waitForFunction(() =>
      /schon gesammelt/.test(document.getElementById('pool-messages').textContent),
    );
    check((await page.locator('#pool-rows tr').count()) === 5, 'a file pooled twice');
    await page.locator('#pool-clear').click();
    check((await page.locator('#pool-rows tr').count()) === 0, 'the pool is not empty');
    console.log('ok - the same throws are not pooled twice, and "Leeren" empties the pool');

    // On a screen where the panel starts folded, a dropped file opens it on the pool.
    await page.setViewportSize({width: 1024, height: 768});
    await page.reload();
    await page.waitForSelector('body.ready');
    check(!(await page.locator('#stats').isVisible()), 'the panel is not folded at 1024 x 768');
    await dropFiles(page, [['a.txt', a]]);
    await page.waitForFunction(() => document.querySelectorAll('#pool-rows tr').length === 1);
    const pool = await page.locator('#pool-title').boundingBox();
    check(
      (await page.locator('#stats').isVisible()) && pool && pool.y >= 0 && pool.y < 768,
      `after a drop the pool is not in sight: ${JSON.stringify(pool)}`,
    );
    console.log('ok - a file dropped on a page with the panel folded opens it on the pool');
    if (problems.length) throw new Error(problems.join('\n'));
  },
  async () => {
    await context.close();
    server.close();
  },
);
