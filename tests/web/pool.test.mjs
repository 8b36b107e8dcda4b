// SPDX-License-Identifier: GPL-2.0-or-later
// The pooling of throw lists under node: the page's CSV in both its forms, the replay tool's
// lines, refusals that name the file and the line and leave the pool as it was, and .zip
// archives as zip(1) makes them, stored and deflated, with a broken one.
//   node --test pool.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';

import {parseThrowList} from '../../web/lesson/csv.js';
import {Pool} from '../../web/lesson/pool.js';
import {canInflateRaw, isZip, readZip} from '../../web/lesson/unzip.js';

const bytes = (text) => new TextEncoder().encode(text);
const page =
  '\uFEFFSitzung;Wurf;Würfel 1;Würfel 2;Summe\r\n' + '1;1;3;4;7\r\n1;2;6;6;12\r\n2;1;1;1;2\r\n';
const older = '\uFEFFWurf;Würfel 1;Würfel 2;Summe\r\n1;2;5;7\r\n2;1;1;2\r\n';
const replay = '1 3 4 7\n2 2 2 4\n3 6 1 7\n';

test('the three formats are read to the same throws', () => {
  const cases = [
    [page, 'csv', [7, 12, 2]],
    [older, 'csv', [7, 2]],
    [replay, 'replay', [7, 4, 7]],
    // a spreadsheet's copy: no byte order mark, LF, Windows-1252 is decoded below
    ['Wurf;Würfel 1;Würfel 2;Summe\n1;6;5;11\n', 'csv', [11]],
  ];
  for (const [text, format, sums] of cases) {
    const list = parseThrowList('f.csv', text);
    assert.equal(list.format, format);
    assert.deepEqual(
      list.throws.map((t) => t.sum),
      sums,
    );
    assert.equal(list.tally.n, sums.length);
  }
  const latin = Buffer.from('Wurf;W\xfcrfel 1;W\xfcrfel 2;Summe\r\n1;2;2;4\r\n', 'latin1');
  const pool = new Pool();
  assert.equal(pool.add('excel.csv', new Uint8Array(latin)).tally.n, 1);
});

test('anything else is refused, naming the file and the line, and the pool keeps its files', () => {
  const pool = new Pool();
  pool.add('a.csv', bytes(page));
  const cases = [
    ['', 'leer.csv: die Datei ist leer'],
    ['Wurf;Würfel 1;Würfel 2;Summe\r\n', 'kopf.csv: die Datei enthält keine Würfe'],
    ['Name;Punkte\r\nAnna;3\r\n', 'x.csv, Zeile 1: „Name;Punkte“ ist weder'],
    [page + '1;4;2;2;5\r\n', 'x.csv, Zeile 5: „1;4;2;2;5“: die Summe ist nicht'],
    [page + '1;4;7;1;8\r\n', 'x.csv, Zeile 5: „1;4;7;1;8“: ein Würfel zeigt nicht 1 bis 6'],
    [page + '1;4;2;2\r\n', 'x.csv, Zeile 5: „1;4;2;2“: 5 Felder erwartet, 4 gefunden'],
    [older + '3;1,5;2;4\r\n', 'x.csv, Zeile 4: „3;1,5;2;4“: kein Wurf'],
    [replay + '4 1 1\n', 'x.csv, Zeile 4: „4 1 1“: 4 Felder erwartet, 3 gefunden'],
    [replay + '-32768 1 1 2\n', 'x.csv, Zeile 4'],
  ];
  for (const [text, message] of cases) {
    const name = message.split(/[,:]/)[0];
    assert.throws(
      () => pool.add(name, bytes(text)),
      (error) => error.message.startsWith(message),
      message,
    );
  }
  assert.throws(() => pool.add('nochmal.csv', bytes(page)), /schon gesammelt/);
  assert.equal(pool.files.length, 1);
  pool.add('b.txt', bytes(replay));
  assert.deepEqual(pool.pooled().n, 6);
  const rows = pool.rows(7);
  assert.deepEqual(
    rows.map((r) => [r.name, r.n, r.share]),
    [
      ['a.csv', 3, 1 / 3],
      ['b.txt', 3, 2 / 3],
    ],
  );
});

test('a .zip of throw lists, stored and deflated, is read file by file', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pool-'));
  t.after(() => fs.rmSync(dir, {recursive: true, force: true}));
  fs.mkdirSync(path.join(dir, 'Anna_1'));
  fs.writeFileSync(path.join(dir, 'Anna_1', 'würfe.csv'), page + '1;3;2;2;4\r\n'.repeat(300));
  fs.writeFileSync(path.join(dir, 'b.txt'), replay);
  fs.writeFileSync(path.join(dir, '.hidden'), 'x');
  for (const level of ['-0', '-9']) {
    const archive = path.join(dir, `class${level}.zip`);
    execFileSync('zip', ['-q', '-r', level, archive, 'Anna_1', 'b.txt', '.hidden'], {cwd: dir});
    const data = new Uint8Array(fs.readFileSync(archive));
    assert.ok(isZip(data));
    const files = await readZip('class.zip', data);
    assert.deepEqual(
      files.map((f) => f.name),
      ['Anna_1/würfe.csv', 'b.txt'],
    );
    if (level === '-9' && !canInflateRaw()) {
      // An engine without raw inflation refuses the deflated entries, each with the reason.
      const refused = files.filter((f) => f.error);
      assert.ok(refused.length > 0, 'the deflated entries are refused');
      for (const f of refused) assert.match(f.error, /nicht entpacken/);
      continue;
    }
    const pool = new Pool();
    for (const f of files) pool.add(f.name, f.bytes);
    assert.equal(pool.pooled().n, 3 + 300 + 3);
  }
  if (!canInflateRaw()) {
    t.diagnostic(
      'this runtime has no raw inflation: the damaged deflated entry is left to the browsers',
    );
    assert.ok(!isZip(bytes(page)));
    return;
  }
  // A flipped byte in the deflated data: that file is refused, the archive still read.
  const good = new Uint8Array(fs.readFileSync(path.join(dir, 'class-9.zip')));
  const broken = good.slice();
  const archive = Buffer.from(good);
  const name = archive.indexOf('Anna_1/würfe.csv'); // its local header's name comes first
  const dataStart = name + archive.readUInt16LE(name - 4) + archive.readUInt16LE(name - 2);
  broken[dataStart + 10] ^= 0xff;
  const files = await readZip('class.zip', broken);
  assert.ok(
    files.some((f) => f.error),
    JSON.stringify(files.map((f) => f.error)),
  );
  await assert.rejects(readZip('cut.zip', good.slice(0, 40)), /cut.zip: keine vollständige/);
  assert.ok(!isZip(bytes(page)));
});

test('codes join the pool once each, and the pool is kept and restored whole', () => {
  const pool = new Pool();
  pool.add('anna.csv', bytes(page));
  const counts = [1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1];
  pool.addResult({id: 'abc123', source: 'uhr', counts, name: 'Ben'});
  pool.addResult({id: 'xyz789', source: 'uhr', counts, name: ''});
  assert.throws(
    () => pool.addResult({id: 'abc123', source: 'uhr', counts, name: 'Ben'}),
    /schon gesammelt/,
  );
  assert.deepEqual(
    pool.files.map((f) => f.name),
    ['anna.csv', 'Ben', 'Code xyz789'],
  );
  assert.equal(pool.pooled().n, 3 + 4 + 4);
  // Kept as JSON (localStorage) and as a structured clone (IndexedDB).
  for (const kept of [
    JSON.parse(JSON.stringify(pool.serialise())),
    structuredClone(pool.serialise()),
  ]) {
    const back = Pool.restore(kept);
    assert.equal(back.lost, 0);
    assert.deepEqual(back.rows(7), pool.rows(7));
    assert.deepEqual(back.pooled(), pool.pooled());
    assert.throws(() => back.add('again.csv', bytes(page)), /schon gesammelt/);
    assert.throws(() => back.addResult({id: 'xyz789', source: 'uhr', counts}), /schon/);
  }
  // A damaged entry is left out and counted; a form of another version is not read.
  const damaged = pool.serialise();
  damaged.entries[0].text = 'kaputt';
  const back = Pool.restore(damaged);
  assert.equal(back.lost, 1);
  assert.equal(back.files.length, 2);
  assert.equal(Pool.restore({version: 99, entries: []}).lost, 1);
  assert.equal(Pool.restore(null).files.length, 0);
});
