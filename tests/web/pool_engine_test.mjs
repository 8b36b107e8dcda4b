// SPDX-License-Identifier: GPL-2.0-or-later
// "Ergebnisse sammeln" in one browser engine (chromium, firefox or webkit), read by the page's
// worker: the replay tool's throw lists as the page's CSV, as its own lines, in Windows-1252 as
// a spreadsheet saves them and deflated in a .zip of zip(1), handed to the panel as the file
// picker would; the table against the same throws counted here, and a broken file refused by
// name and line. Then what a careless or hostile class hands in: a zip bomb of 1.5 GB that
// declares 100 bytes, archive entries named "./x.csv", "../x.csv" and in a dot folder, UTF-16
// files, the same list with LF for CRLF, and two pupils' short lists that match.
//
//   node pool_engine_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine, waitUntil} from './engines.mjs';
import {serveDirectory} from './serve.mjs';
import {makeZip, pageCsv, seeded, zeroBomb} from './zip_maker.mjs';
import {decimal} from '../../web/lesson/format.js';
import * as statistics from '../../web/lesson/statistics.js';

const [siteDir, replayTool, workDir, engineName] = process.argv.slice(2);
const S = {...statistics, decimal};
const DEADLINE_MS = 60000;

function replayLines(clock, blanks) {
  const file = path.join(workDir, `pool-${clock.replace(/\W/g, '')}.txt`);
  execFileSync(replayTool, [
    '--keys',
    '3' + ' '.repeat(blanks),
    '--clock',
    clock,
    // A reading every hundredth: the program's dice, one throw per reading.
    '--tick-ms',
    '10',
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
const asCsv = (lines, header, source = '') =>
  header +
  '\r\n' +
  lines
    .trim()
    .split('\n')
    .map((line) => '1;' + line.replaceAll(' ', ';') + source)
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
  [
    'seite.csv',
    Buffer.from('\uFEFF' + asCsv(a, 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall', ';Uhr')),
  ],
  ['excel.csv', Buffer.from(asCsv(b, 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe'), 'latin1')],
  ['klasse.zip', fs.readFileSync(zipFile)],
  ['falsch.txt', Buffer.from(b.replace(/\n$/, '\n7 7 7 14\n'))],
];
// The files' sources: the page's CSV says "Uhr", the older and the replay's lines say none.
const named = [
  ['seite.csv', sumsOf(a), 'Uhr'],
  ['excel.csv', sumsOf(b), '–'],
  ['klasse.zip: Abgaben/c.txt', sumsOf(c), '–'],
  ['klasse.zip: Abgaben/d.txt', sumsOf(d), '–'],
];
const row = (name, tally, source) => [
  name,
  String(tally.n),
  S.decimal(100 * S.relativeFrequency(tally, 7), 1) + '\u202f%',
  S.decimal(S.chiSquared(tally), 2),
  source,
];
const tallies = named.map(([, sums]) => S.tallyOfSums(sums));
const expected = [
  ...named.map(([name, , source], i) => row(name, tallies[i], source)),
  row('Zusammen', S.poolTallies(tallies), 'Uhr'),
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
  // Picks `list` ([name, bytes, lastModified?]) as the file picker does and waits until the
  // panel has read them: the table's rows and the messages then.
  let reads = 0;
  const take = async (list) => {
    await engine.evaluate(
      (picked) => {
        const transfer = new DataTransfer();
        for (const [name, base64, modified] of picked) {
          const bytes = Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0));
          transfer.items.add(new File([bytes], name, {lastModified: modified}));
        }
        const input = document.getElementById('pool-files');
        input.files = transfer.files;
        input.dispatchEvent(new Event('change'));
      },
      list.map(([name, bytes, modified = 1767312000000]) => [
        name,
        Buffer.from(bytes).toString('base64'),
        modified,
      ]),
    );
    ++reads;
    await waitUntil(
      engine,
      (n) => document.getElementById('pool').dataset.read === String(n),
      reads,
      `${list.map(([name]) => name).join(', ')} read`,
      DEADLINE_MS,
    );
    return engine.evaluate(() => ({
      rows: Array.from(document.querySelectorAll('#pool-rows tr, #pool-total tr'), (r) =>
        Array.from(r.cells, (cell) => cell.textContent),
      ),
      messages: document.getElementById('pool-messages').textContent,
      status: document.getElementById('pool-status').textContent,
    }));
  };
  // "Leeren", and the table empty. A click the driver aims at where the button was a moment
  // before, as the panel is laid out again (WebKit), is lost: the button is clicked again.
  const emptied = async () => {
    const end = Date.now() + DEADLINE_MS;
    for (;;) {
      await engine.click('#pool-clear');
      const left = await engine.evaluate(() => document.querySelectorAll('#pool-rows tr').length);
      if (left === 0) return;
      check(Date.now() < end, `"Leeren" leaves ${left} rows`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  };
  const result = await take(files);
  check(
    JSON.stringify(result.rows) === JSON.stringify(expected),
    `table ${JSON.stringify(result.rows)}, expected ${JSON.stringify(expected)}`,
  );
  const line = b.trim().split('\n').length + 1;
  check(
    result.messages.startsWith(`falsch.txt, Zeile ${line}: „7 7 7 14“: ein Würfel`),
    `messages "${result.messages}"`,
  );
  // The fairness chart: a dot for each file, by its source. It is drawn once its runs are
  // thrown, after the page has become idle, and then with the files pooled by then.
  await waitUntil(
    engine,
    () => document.querySelectorAll('#fairness-chart .fairness-row').length > 0,
    null,
    'the fairness chart drawn',
    DEADLINE_MS,
  );
  const dots = await engine.evaluate(() => {
    const rows = document.querySelectorAll('#fairness-chart .fairness-row');
    const last = rows[rows.length - 1];
    return last ? [...last.querySelectorAll('circle')].map((c) => c.getAttribute('class')) : [];
  });
  check(
    JSON.stringify(dots) ===
      JSON.stringify(['dot clock', 'dot unknown', 'dot unknown', 'dot unknown']),
    `the class's dots in the fairness chart: ${dots}`,
  );
  await emptied();

  // A zip bomb beside good entries: stopped, said why, the rest pooled; what was pooled stays.
  const good = pageCsv(40, seeded(1));
  const bomb = zeroBomb(1536);
  let r = await take([['vorher.csv', good]]);
  r = await take([
    [
      'bombe.zip',
      makeZip([
        {name: 'gut.csv', data: pageCsv(30, seeded(2)), deflate: true},
        {name: 'bombe.csv', packed: bomb.data, size: 100, crc: bomb.crc},
      ]),
    ],
  ]);
  check(
    r.rows.map((row) => row[0]).join('|') === 'vorher.csv|bombe.zip: gut.csv|Zusammen' &&
      r.rows.at(-1)[1] === '70' &&
      r.messages.includes(
        'bombe.zip: bombe.csv: entpackt größer als die 100 Bytes, die das ' +
          'Archiv angibt; beim Entpacken angehalten (eine ZIP-Bombe?)',
      ),
    `the zip bomb: ${JSON.stringify(r)}`,
  );
  console.log(
    `ok - ${engineName}: a 1.5 GB zip bomb declaring 100 bytes is stopped: "${r.messages}"`,
  );

  // Odd names pooled under their plain names; the extra files of macOS named as left out.
  await emptied();
  const csv = (k) => pageCsv(5, seeded(10 + k));
  r = await take([
    [
      'namen.zip',
      makeZip([
        {name: './x.csv', data: csv(1)},
        {name: '../y.csv', data: csv(2), deflate: true},
        {name: '.abgabe/z.csv', data: csv(3)},
        {name: '__MACOSX/._x.csv', data: 'Mac'},
      ]),
    ],
    // UTF-16 as spreadsheets save "Unicode text": little endian with its mark, big endian without.
    ['unicode.csv', Buffer.from('\uFEFF' + csv(4).replace(/^\uFEFF/, ''), 'utf16le')],
    ['unicode-be.csv', Buffer.from(csv(5).replace(/^\uFEFF/, ''), 'utf16le').swap16()],
  ]);
  check(
    r.rows.map((row) => row[0] + ' ' + row[1]).join('|') ===
      'namen.zip: x.csv 5|namen.zip: y.csv 5|namen.zip: .abgabe/z.csv 5|unicode.csv 5|' +
        'unicode-be.csv 5|Zusammen 25' &&
      r.messages.includes('namen.zip: ausgelassen: __MACOSX/._x.csv (Zusatzdaten von macOS)'),
    `names and UTF-16: ${JSON.stringify(r)}`,
  );
  console.log(
    `ok - ${engineName}: ./, ../ and dot folders pooled by their plain names, ` +
      `UTF-16 read; "${r.messages}"`,
  );

  // A last line cut short as the disk filled up: the whole lines pooled, the cut one named;
  // a line broken in the middle of a file still refuses it.
  await emptied();
  r = await take([
    ['voll.csv', pageCsv(47, seeded(30)) + '1;48;3'],
    ['mitte.csv', pageCsv(4, seeded(31)).replace('\r\n1;2;', '\r\n1;2\r\n1;2;')],
  ]);
  check(
    r.rows.map((row) => row[0] + ' ' + row[1]).join('|') === 'voll.csv 47|Zusammen 47' &&
      r.messages.includes(
        'voll.csv, Zeile 49: die letzte Zeile „1;48;3“ ist abgeschnitten (sie hat kein ' +
          'Zeilenende, wie nach einer vollen Festplatte) und wurde weggelassen; die 47 Würfe ' +
          'davor sind gesammelt.',
      ) &&
      r.messages.includes('mitte.csv, Zeile 3: „1;2“: 5 Felder erwartet, 2 gefunden') &&
      r.status === '1 Datei nicht übernommen.',
    `a cut last line: ${JSON.stringify(r)}`,
  );
  console.log(`ok - ${engineName}: a cut last line is left out and named: "${r.messages}"`);

  // The same file again with LF for CRLF is known by its rows; another pupil's list that
  // matches by chance is pooled, and asked about.
  await emptied();
  const list = pageCsv(3, seeded(20));
  await take([['anna.csv', list, 1000]]);
  r = await take([
    ['anna.csv', list.replaceAll('\r\n', '\n'), 1000],
    ['ben.csv', list, 2000],
  ]);
  check(
    r.rows.map((row) => row[0]).join('|') === 'anna.csv|ben.csv|Zusammen' &&
      r.messages.includes('anna.csv: dieselben Würfe wie „anna.csv“ sind schon gesammelt') &&
      r.messages.includes('Eine Datei hat dieselben Würfe wie eine schon gesammelte') &&
      r.messages.includes('ben.csv (wie anna.csv)'),
    `the same rows: ${JSON.stringify(r)}`,
  );
  await engine.click('#pool-messages .question button');
  const rows = await engine.evaluate(() => document.querySelectorAll('#pool-rows tr').length);
  check(rows === 1, `"Nicht mitzählen" left ${rows} rows`);
  console.log(
    `ok - ${engineName}: the same rows with LF are not pooled twice; a matching list ` +
      'of another name is pooled and asked about, and "Nicht mitzählen" takes it out',
  );
  check(engine.problems.length === 0, engine.problems.join('\n'));
  console.log(
    `ok - ${engineName}: the page's CSV, a Windows-1252 copy and a deflated .zip ` +
      `pooled as the replay's throws count them, each file's source in the table and a dot ` +
      `each in the fairness chart; "${result.messages}"`,
  );
} catch (error) {
  failed = true;
  console.error(`not ok - ${engineName}: ${error.message}`);
  if (engine.problems.length) console.error(engine.problems.join('\n'));
} finally {
  await engine.close();
  server.close();
}
process.exit(failed ? 1 : 0);
