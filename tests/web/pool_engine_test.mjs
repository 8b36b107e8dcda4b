// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" in one browser engine (firefox or webkit; Chromium has pool_test.mjs):
// the replay tool's throw lists as the page's CSV, as its own lines, in Windows-1252 as a
// spreadsheet saves them and deflated in a .zip of zip(1), handed to the panel as the file
// picker would; the table against the same throws counted here, and a broken file refused by
// name and line.
//
//   node pool_engine_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {openEngine} from './engines.mjs';
import {serveDirectory} from './serve.mjs';
import {decimal} from '../../web/lesson/format.js';
import * as statistics from '../../web/lesson/statistics.js';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const S = {...statistics, decimal};
const DEADLINE_MS = 60000;

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function replayLines(clock, blanks) {
  const file = path.join(workDir, `pool-${clock.replace(/\W/g, '')}.txt`);
  execFileSync(replayTool, [
    '--keys',
    '3' + ' '.repeat(blanks),
    '--clock',
    clock,
    '--tick-ms',
    '0',
    '--throws',
    file,
  ]);
  return fs.readFileSync(file, 'utf8');
}
const sumsOf = (lines) =>
  lines
    .trim()
    .split('\n')
    .map((line) => Number(line.split(' ')[3]));
const asCsv = (lines, header) =>
  header +
  '\r\n' +
  lines
    .trim()
    .split('\n')
    .map((line) => '1;' + line.replaceAll(' ', ';'))
    .join('\r\n') +
  '\r\n';

const a = replayLines('08:00:00.00', 10);
const b = replayLines('10:00:00.00', 0);
const c = replayLines('13:00:00.00', 30);
const d = replayLines('15:00:00.00', 0);
const folder = path.join(workDir, 'Abgaben');
fs.mkdirSync(folder, {recursive: true});
fs.writeFileSync(path.join(folder, 'c.txt'), c);
fs.writeFileSync(path.join(folder, 'd.txt'), d);
const zipFile = path.join(workDir, 'klasse.zip');
execFileSync('zip', ['-q', '-9', zipFile, 'Abgaben/c.txt', 'Abgaben/d.txt'], {cwd: workDir});
const files = [
  ['seite.csv', Buffer.from('\uFEFF' + asCsv(a, 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe'))],
  ['excel.csv', Buffer.from(asCsv(b, 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe'), 'latin1')],
  ['klasse.zip', fs.readFileSync(zipFile)],
  ['falsch.txt', Buffer.from(b.replace(/\n$/, '\n7 7 7 14\n'))],
];
const named = [
  ['seite.csv', sumsOf(a)],
  ['excel.csv', sumsOf(b)],
  ['klasse.zip: Abgaben/c.txt', sumsOf(c)],
  ['klasse.zip: Abgaben/d.txt', sumsOf(d)],
];
const row = (name, tally) => [
  name,
  String(tally.n),
  S.decimal(100 * S.relativeFrequency(tally, 7), 1) + '\u202f%',
  S.decimal(S.chiSquared(tally), 2),
];
const tallies = named.map(([, sums]) => S.tallyOfSums(sums));
const expected = [
  ...named.map(([name], i) => row(name, tallies[i])),
  row('Zusammen', S.poolTallies(tallies)),
];

const server = await serveDirectory(siteDir);
const engine = await openEngine(engineName, workDir, {width: 1400, height: 1000});
let failed = false;
try {
  await engine.goto(`http://127.0.0.1:${server.address().port}/index.html`);
  for (const end = Date.now() + DEADLINE_MS; ;) {
    if (await engine.evaluate(() => document.body.classList.contains('ready'))) break;
    check(Date.now() < end, 'the page is not ready');
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const result = await engine.evaluate(
    (list) => {
      const picked = list.map(
        ([name, base64]) =>
          new File([Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0))], name),
      );
      // Picked as the file picker picks them; the table's total is written once they are read.
      const input = document.getElementById('pool-files');
      const transfer = new DataTransfer();
      picked.forEach((file) => transfer.items.add(file));
      return new Promise((resolve) => {
        new MutationObserver((records, observer) => {
          observer.disconnect();
          resolve({
            rows: Array.from(document.querySelectorAll('#pool-rows tr, #pool-total tr'), (r) =>
              Array.from(r.cells, (cell) => cell.textContent),
            ),
            messages: document.getElementById('pool-messages').textContent,
          });
        }).observe(document.getElementById('pool-total'), {childList: true});
        input.files = transfer.files;
        input.dispatchEvent(new Event('change'));
      });
    },
    files.map(([name, bytes]) => [name, bytes.toString('base64')]),
  );
  check(
    JSON.stringify(result.rows) === JSON.stringify(expected),
    `table ${JSON.stringify(result.rows)}, expected ${JSON.stringify(expected)}`,
  );
  const line = b.trim().split('\n').length + 1;
  check(
    result.messages.startsWith(`falsch.txt, Zeile ${line}: „7 7 7 14“: ein Würfel`),
    `messages "${result.messages}"`,
  );
  check(engine.problems.length === 0, engine.problems.join('\n'));
  console.log(
    `ok - ${engineName}: the page's CSV, a Windows-1252 copy and a deflated .zip ` +
      `pooled as the replay's throws count them; "${result.messages}"`,
  );
} catch (error) {
  failed = true;
  console.error(`not ok - ${engineName}: ${error.message}`);
} finally {
  await engine.close();
  server.close();
}
process.exit(failed ? 1 : 0);
