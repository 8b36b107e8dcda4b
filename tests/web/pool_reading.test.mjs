// SPDX-License-Identifier: GPL-2.0-or-later
// The pool's reading under node: throw lists in every form a class hands in, read piece by
// piece (any cut gives the same throws), in UTF-8, Windows-1252 and UTF-16; refusals that
// name the file and the line; the same rows known again whatever the bytes; archives with
// odd names, lying sizes, too many entries and a zip bomb, each stopped at its limit with the
// rest still pooled; and the pool's compact form kept and restored.
//   node --test pool_reading.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import test from 'node:test';
import {webcrypto} from 'node:crypto';

// The browser's crypto for the page's modules: node 18 (Debian 12's) has no global one.
globalThis.crypto ??= /** @type {Crypto} */ (/** @type {unknown} */ (webcrypto));
import {openPoolStore} from '../../web/lesson/pool_store.js';
import {readInputs} from '../../web/lesson/pool_reader.js';
import {LIMITS} from '../../web/lesson/pool_limits.js';
import {ThrowListReader, readThrowList} from '../../web/lesson/throw_list_reader.js';
import {ThrowPool} from '../../web/lesson/throw_pool.js';
import {columnWordOf, listWordOfFile} from '../../web/lesson/dice_source.js';
import {makeZip, pageCsv, seeded, zeroBomb} from './zip_maker.mjs';
import {canInflateRaw} from '../../web/lesson/inflate_limited.js';

// Deflated entries need raw deflate, which the page's browsers have and node 18 lacks.
const deflated = {skip: canInflateRaw() ? false : 'no raw deflate in this node (node 18)'};

const utf8 = (text) => new TextEncoder().encode(text);
const page =
  '\uFEFFSitzung;Wurf;Würfel 1;Würfel 2;Summe\r\n1;1;3;4;7\r\n1;2;6;6;12\r\n2;1;1;1;2\r\n';
const sumsOf = (list) => Array.from(list.sums);

function utf16(text, endian, mark) {
  const body = Buffer.from((mark ? '\uFEFF' : '') + text.replace(/^\uFEFF/, ''), 'utf16le');
  if (endian === 'be') body.swap16();
  return new Uint8Array(body);
}

// Reads `inputs` ([name, bytes, modified?]) as the worker does; what it reported.
async function readAll(
  inputs,
  limits = LIMITS,
  room = {throws: limits.poolThrows, files: limits.poolFiles},
) {
  const got = {files: [], refused: [], skipped: [], progress: []};
  await readInputs(
    inputs.map(([name, bytes, modified = 0]) => ({name, blob: new Blob([bytes]), modified})),
    room,
    {
      file: (f) => got.files.push(f),
      refused: (name, message) => got.refused.push(message),
      skipped: (archive, names, reason) => got.skipped.push({archive, names, reason}),
      progress: (done, total) => got.progress.push([done, total]),
    },
    limits,
  );
  return got;
}

test('every form is read to the same throws, in whole or in pieces of any size', () => {
  const rows = '1;1;3;4;7\r\n1;2;6;6;12\r\n2;1;1;1;2\r\n';
  const cases = [
    ['page', utf8(page), 'csv', null],
    ['LF, no mark', utf8(page.replace(/^\uFEFF/, '').replaceAll('\r\n', '\n')), 'csv', null],
    ['CR only', utf8(page.replaceAll('\r\n', '\r')), 'csv', null],
    ['Windows-1252', new Uint8Array(Buffer.from(page.slice(1), 'latin1')), 'csv', null],
    ['UTF-16 LE, mark', utf16(page, 'le', true), 'csv', null],
    ['UTF-16 BE, mark', utf16(page, 'be', true), 'csv', null],
    ['UTF-16 LE, no mark', utf16(page, 'le', false), 'csv', null],
    ['UTF-16 BE, no mark', utf16(page, 'be', false), 'csv', null],
    [
      'source column',
      utf8(
        'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall\n' +
          rows.replace(/\r\n/g, ';Uhr\n').replace(/;Uhr\n$/, ';Zufallsgenerator\n'),
      ),
      'csv',
      {Uhr: 2, Zufallsgenerator: 1},
    ],
    [
      'trailing blanks and lines',
      utf8(page.replace('1;2;6;6;12', ' 1;2;6;6;12\t') + '\r\n \r\n'),
      'csv',
      null,
    ],
  ];
  for (const [what, bytes, format, sources] of cases) {
    const whole = readThrowList('f.csv', bytes);
    assert.deepEqual(
      [whole.format, sumsOf(whole), whole.counts[5], whole.sources],
      [format, [7, 12, 2], 1, sources],
      what,
    );
    for (const piece of [1, 2, 3, 7]) {
      const reader = new ThrowListReader('f.csv');
      for (let at = 0; at < bytes.length; at += piece) reader.push(bytes.subarray(at, at + piece));
      const cut = reader.end();
      assert.deepEqual(sumsOf(cut), [7, 12, 2], `${what} in pieces of ${piece}`);
      if (!sources) assert.equal(cut.fingerprint, readThrowList('g', utf8(page)).fingerprint, what);
    }
  }
  const replay = readThrowList('r.txt', utf8('1 3 4 7\n2 2 2 4\n'));
  assert.deepEqual([replay.format, sumsOf(replay)], ['replay', [7, 4]]);
  const older = readThrowList('o.csv', utf8('Wurf;Würfel 1;Würfel 2;Summe\r\n1;2;5;7\r\n'));
  assert.deepEqual(sumsOf(older), [7]);
});

test('anything else is refused in words, naming the file and the line', () => {
  const cases = [
    ['', 'x.csv: die Datei ist leer'],
    ['\r\n\r\n', 'x.csv: die Datei ist leer'],
    ['Wurf;Würfel 1;Würfel 2;Summe\r\n', 'x.csv: die Datei enthält keine Würfe'],
    ['Name;Punkte\r\nAnna;3\r\n', 'x.csv, Zeile 1: „Name;Punkte“ ist weder'],
    [page + '1;4;2;2;5\r\n', 'x.csv, Zeile 5: „1;4;2;2;5“: die Summe ist nicht'],
    [page + '1;4;7;1;8\r\n', 'x.csv, Zeile 5: „1;4;7;1;8“: ein Würfel zeigt nicht 1 bis 6'],
    [page + '1;4;2;2\r\n', 'x.csv, Zeile 5: „1;4;2;2“: 5 Felder erwartet, 4 gefunden'],
    [page + '1;0;2;2;4\r\n', 'x.csv, Zeile 5: „1;0;2;2;4“: die Wurfnummer'],
    [page + '1;5;1,5;2;4\r\n', 'x.csv, Zeile 5: „1;5;1,5;2;4“: kein Wurf'],
    [page + '1;5;1234567890;2;4\r\n', 'x.csv, Zeile 5'],
    [
      'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall\n1;1;1;1;2;Würfelbecher\n',
      'x.csv, Zeile 2: „1;1;1;1;2;Würfelbecher“: in der Spalte „Zufall“ steht weder',
    ],
    ['1 3 4 7\n4 1 1\n', 'x.csv, Zeile 2: „4 1 1“: 4 Felder erwartet, 3 gefunden'],
    [page + '1'.repeat(5000), 'x.csv, Zeile 5: „111'],
    ['\u0000\u0001PK binary', 'x.csv: keine Textdatei'],
  ];
  for (const [text, message] of cases) {
    assert.throws(
      () => readThrowList('x.csv', utf8(text)),
      (error) => error.message.startsWith(message),
      message,
    );
  }
  // UTF-16 refusals say the line as it reads, not as its bytes.
  assert.throws(() => readThrowList('u.csv', utf16(page + '1;4;2;2;5\r\n', 'le', true)), {
    message: /^u.csv, Zeile 5: „1;4;2;2;5“: die Summe/,
  });
});

test('a last line cut short, with no line end, is left out and named; the throws before it stand', async () => {
  // The throws of `page`: 7, 12, 2.
  const kept = [
    [page + '1;47', 5, '„1;47“'],
    [page + '1;4;3;4;', 5, '„1;4;3;4;“'],
    [page + '1;4;6;5;1', 5, '„1;4;6;5;1“'],
    [page.replace(/\r\n$/, '') + '\r\n\r\n2;2;3', 6, '„2;2;3“'],
    ['1 3 4 7\n2 6 6 12\n3 1 1 2\n4 5', 4, '„4 5“'],
  ];
  for (const [text, line, shownText] of kept) {
    for (const bytes of [utf8(text), utf16(text, 'le', true)]) {
      // Whole and in pieces of every size up to the line: the cut is the same.
      for (const piece of [bytes.length, 1, 2, 7]) {
        const reader = new ThrowListReader('x.csv');
        for (let i = 0; i < bytes.length; i += piece) reader.push(bytes.subarray(i, i + piece));
        const list = reader.end();
        assert.deepEqual(sumsOf(list), [7, 12, 2], text);
        assert.deepEqual(list.cut, {line, text: shownText}, text);
      }
    }
  }
  // A whole last line without a line end is a throw like any other.
  const whole = readThrowList('x.csv', utf8(page + '1;4;3;4;7'));
  assert.deepEqual(sumsOf(whole), [7, 12, 2, 7]);
  assert.equal(whole.cut, undefined);
  assert.equal(readThrowList('x.csv', utf8(page)).cut, undefined);
  // Broken anywhere else, or with nothing whole before it, the file is refused as ever.
  for (const [text, message] of [
    [page + '1;47\r\n', 'x.csv, Zeile 5: „1;47“: 5 Felder erwartet'],
    [page + '1;47\r', 'x.csv, Zeile 5: „1;47“: 5 Felder erwartet'],
    [page + '1;4;2;2;5\r\n1;47', 'x.csv, Zeile 5: „1;4;2;2;5“: die Summe'],
    ['Sitzung;Wurf;Würfel 1;Würfel 2;Summe\r\n1;4', 'x.csv, Zeile 2: „1;4“: 5 Felder'],
    ['Sitzung;Wurf;Wür', 'x.csv, Zeile 1: „Sitzung;Wurf;Wür“ ist weder'],
    ['1 3 4', 'x.csv, Zeile 1: „1 3 4“ ist weder'],
  ]) {
    assert.throws(
      () => readThrowList('x.csv', utf8(text)),
      (error) => error.message.startsWith(message),
      message,
    );
  }
  // The cut is reported with the file read for the pool, which takes its whole throws.
  const got = await readAll([['voll.csv', utf8(page + '1;47')]]);
  assert.deepEqual(got.refused, []);
  assert.deepEqual(got.files[0].cut, {line: 5, text: '„1;47“'});
  const pool = new ThrowPool();
  assert.equal(pool.add(got.files[0]).n, 3);
});

test("the same rows are the same file whatever the bytes; a different pupil's file is never refused", () => {
  const random = seeded(29);
  const crlf = pageCsv(180, random);
  const fingerprints = [
    utf8(crlf),
    utf8(crlf.replaceAll('\r\n', '\n')),
    utf8(crlf.slice(1)),
    utf16(crlf, 'le', true),
    new Uint8Array(Buffer.from(crlf.slice(1), 'latin1')),
  ].map((bytes) => readThrowList('a.csv', bytes).fingerprint);
  assert.equal(new Set(fingerprints).size, 1, 'one fingerprint for the same rows');

  const pool = new ThrowPool();
  const first = {...readThrowList('a.csv', utf8(crlf)), modified: 1000};
  pool.add(first);
  // The same file again (its name and time) is not pooled twice, also with LF line ends.
  const again = {...readThrowList('a.csv', utf8(crlf.replaceAll('\r\n', '\n'))), modified: 1000};
  assert.throws(() => pool.add(again), {
    message: /^a.csv: dieselben Würfe wie „a.csv“ sind schon gesammelt/,
  });
  // The same rows under another name or time are pooled, marked as the other's twin.
  const copy = pool.add({...readThrowList('b.csv', utf8(crlf)), modified: 1000});
  assert.equal(copy.twinOf, 'a.csv');
  assert.equal(pool.n, 360);
  const third = pool.add({...readThrowList('c.csv', utf8(crlf)), modified: 3000});
  pool.remove(copy);
  assert.equal(pool.n, 360);
  // The first file taken out, its first twin takes its place.
  pool.remove(pool.files[0]);
  assert.deepEqual([pool.n, third.twinOf], [180, undefined]);
  assert.equal(pool.add({...readThrowList('d.csv', utf8(crlf)), modified: 4}).twinOf, 'c.csv');

  // 10,000 pupils' files of three throws each, many alike by chance: all pooled.
  const many = new ThrowPool();
  let twins = 0;
  for (let i = 0; i < 10000; ++i) {
    const list = readThrowList(`schueler-${i}.csv`, utf8(pageCsv(3, random)));
    if (many.add({...list, modified: 1700000000000 + i}).twinOf) ++twins;
  }
  assert.equal(many.files.length, 10000);
  assert.ok(twins > 0, 'some files are alike, and marked');
  // A changed row changes the fingerprint.
  const changed = crlf.replace('\r\n1;1;', '\r\n2;1;');
  assert.notEqual(readThrowList('c.csv', utf8(changed)).fingerprint, fingerprints[0]);
});

test('the pool keeps counts and sums only, serialises them and restores them checked', () => {
  const random = seeded(7);
  const pool = new ThrowPool();
  // Lengths across the blocks the pool counts in (4096 sums).
  for (const [name, n] of [
    ['a.csv', 500],
    ['b.csv', 9000],
    ['c.csv', 4096],
  ]) {
    pool.add({...readThrowList(name, utf8(pageCsv(n, random, {source: 'Uhr'}))), modified: 1});
  }
  const data = structuredClone(pool.serialise());
  const back = ThrowPool.restore(data);
  assert.deepEqual(back.pooled(), pool.pooled());
  assert.deepEqual(
    back.rows(7).map((r) => [r.name, r.n, r.share]),
    pool.rows(7).map((r) => [r.name, r.n, r.share]),
  );
  assert.deepEqual(back.files[0].sources, {Uhr: 500, Zufallsgenerator: 0});
  assert.equal(data.files[0].blocks, undefined, 'the blocks are counted again, not kept');
  assert.deepEqual(back.convergence(7), pool.convergence(7));
  // The convergence is the sequence's: the last point is all the throws.
  const all = pool.files.flatMap((f) => Array.from(f.sums));
  for (const sum of [2, 7, 12]) {
    const last = pool.convergence(sum).at(-1);
    assert.deepEqual(last, {
      n: all.length,
      share: all.filter((s) => s === sum).length / all.length,
    });
    let hits = 0;
    let at = 0;
    for (const point of pool.convergence(sum)) {
      for (; at < point.n; ++at) if (all[at] === sum) ++hits;
      assert.equal(point.share, hits / point.n, `sum ${sum} at ${point.n}`);
    }
  }
  data.files[1].sums[3] = 13;
  assert.throws(() => ThrowPool.restore(data), {message: /b.csv“: gespeicherte Summe beschädigt/});
  assert.throws(() => ThrowPool.restore({version: 99, files: []}), {
    message: /keine gespeicherte Sammlung/,
  });
});

test('codes join the pool once each, beside files, and are kept and restored with them', async () => {
  const pool = new ThrowPool();
  pool.add({...readThrowList('anna.csv', utf8(page)), modified: 1});
  const counts = [1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1];
  pool.addResult({id: 'abc123', source: 'uhr', counts, name: 'Ben'});
  pool.addResult({id: 'xyz789', source: 'uhr', counts, name: ''});
  // The same code again is the same result, whatever name it now carries.
  for (const name of ['Ben', 'Carla', '']) {
    assert.throws(() => pool.addResult({id: 'abc123', source: 'uhr', counts, name}), {
      message: /schon gesammelt/,
    });
  }
  for (const bad of [
    {id: 'q1', source: 'uhr', counts: counts.slice(1)},
    {id: 'q2', source: 'uhr', counts: counts.map((c) => -c)},
    {id: 'q3', source: 'uhr', counts: counts.map((c) => c + 0.5)},
    {id: 'Q<b>', source: 'uhr', counts},
  ]) {
    assert.throws(() => pool.addResult(bad), {message: /beschädigt/}, bad.id);
  }
  assert.throws(() => pool.addResult({id: 'q4', source: 'uhr', counts: counts.map(() => 0)}), {
    message: /keine Würfe/,
  });
  assert.deepEqual(
    pool.files.map((f) => [f.name, f.n]),
    [
      ['anna.csv', 3],
      ['Ben', 4],
      ['Code xyz789', 4],
    ],
  );
  assert.deepEqual(pool.pooled(), {counts: [3, 0, 0, 0, 0, 5, 0, 0, 0, 0, 3], n: 11});
  // The file's throws one by one, then each code's at once.
  assert.deepEqual(pool.convergence(7), [
    {n: 1, share: 1},
    {n: 2, share: 1 / 2},
    {n: 3, share: 1 / 3},
    {n: 7, share: 3 / 7},
    {n: 11, share: 5 / 11},
  ]);

  // Kept in IndexedDB (a structured clone) and in localStorage (JSON, the sums in base64).
  const local = new Map();
  const scope = {
    localStorage: {
      getItem: (k) => (local.has(k) ? local.get(k) : null),
      setItem: (k, v) => local.set(k, String(v)),
      removeItem: (k) => local.delete(k),
    },
  };
  const store = openPoolStore(scope);
  assert.equal(store.kind, 'localStorage');
  await store.save(pool.serialise());
  for (const kept of [structuredClone(pool.serialise()), await store.load()]) {
    const back = ThrowPool.restore(kept);
    assert.deepEqual(
      back.rows(7).map((r) => [r.name, r.n, r.share]),
      pool.rows(7).map((r) => [r.name, r.n, r.share]),
    );
    assert.deepEqual(back.convergence(7), pool.convergence(7));
    assert.deepEqual(back.files[1].pupil, 'Ben');
    assert.throws(() => back.add({...readThrowList('anna.csv', utf8(page)), modified: 1}), {
      message: /schon gesammelt/,
    });
    assert.throws(() => back.addResult({id: 'xyz789', source: 'uhr', counts, name: 'Eva'}), {
      message: /schon gesammelt \(als „Code xyz789“\)/,
    });
    // A code taken out may come again.
    back.remove(back.files[2]);
    assert.equal(back.addResult({id: 'xyz789', source: 'uhr', counts, name: 'Dora'}).name, 'Dora');
  }
  await store.clear();
  assert.equal(await store.load(), null);
  const damaged = pool.serialise();
  damaged.files[1].code.counts[0] = -1;
  assert.throws(() => ThrowPool.restore(damaged), {message: /beschädigt/});
});

test(
  'a .zip of zip(1), stored and deflated, is read file by file; a damaged entry is refused alone',
  deflated,
  async (t) => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pool-'));
    t.after(() => fs.rmSync(dir, {recursive: true, force: true}));
    fs.mkdirSync(path.join(dir, 'Anna_1'));
    fs.writeFileSync(path.join(dir, 'Anna_1', 'würfe.csv'), page + '1;3;2;2;4\r\n'.repeat(300));
    fs.writeFileSync(path.join(dir, 'b.txt'), '1 3 4 7\n2 2 2 4\n3 6 1 7\n');
    fs.writeFileSync(path.join(dir, '.hidden'), 'x');
    for (const level of ['-0', '-9']) {
      const archive = path.join(dir, `class${level}.zip`);
      execFileSync('zip', ['-q', '-r', level, archive, 'Anna_1', 'b.txt', '.hidden'], {cwd: dir});
      const got = await readAll([['class.zip', fs.readFileSync(archive)]]);
      assert.deepEqual(
        got.files.map((f) => [f.name, f.n]),
        [
          ['class.zip: Anna_1/würfe.csv', 303],
          ['class.zip: b.txt', 3],
        ],
        level,
      );
      assert.deepEqual(
        got.skipped.map((s) => s.names),
        [['.hidden (versteckte Datei)']],
      );
    }
    // A flipped byte in the deflated data: that file is refused, the archive still read.
    const broken = fs.readFileSync(path.join(dir, 'class-9.zip'));
    const name = broken.indexOf('Anna_1/würfe.csv'); // its local header's name comes first
    broken[name + broken.readUInt16LE(name - 4) + broken.readUInt16LE(name - 2) + 10] ^= 0xff;
    let got = await readAll([['class.zip', broken]]);
    assert.deepEqual(
      got.files.map((f) => f.name),
      ['class.zip: b.txt'],
    );
    assert.match(got.refused[0], /^class.zip: Anna_1\/würfe.csv: beschädigt/);
    got = await readAll([['cut.zip', broken.subarray(0, 40)]]);
    assert.deepEqual(got.refused, ['cut.zip: keine vollständige ZIP-Datei']);
  },
);

test(
  'archive names are kept plain; hidden and macOS files are named as left out',
  deflated,
  async () => {
    const csv = pageCsv(4, seeded(1));
    const zip = makeZip([
      {name: './x.csv', data: csv},
      {name: '../y.csv', data: csv.replace('1;1;', '2;1;')},
      {name: '.abgaben/z.csv', data: csv.replace('1;2;', '2;2;'), deflate: true},
      {name: '/abs/w.csv', data: csv.replace('1;3;', '2;3;')},
      {name: 'ordner/', data: ''},
      {name: '__MACOSX/._x.csv', data: 'Mac'},
      {name: '.DS_Store', data: 'Mac'},
    ]);
    const got = await readAll([['klasse.zip', zip]]);
    assert.deepEqual(
      got.files.map((f) => f.name),
      [
        'klasse.zip: x.csv',
        'klasse.zip: y.csv',
        'klasse.zip: .abgaben/z.csv',
        'klasse.zip: abs/w.csv',
      ],
    );
    assert.deepEqual(got.skipped, [
      {
        archive: 'klasse.zip',
        reason: 'ausgelassen',
        names: ['__MACOSX/._x.csv (Zusatzdaten von macOS)', '.DS_Store (versteckte Datei)'],
      },
    ]);
    assert.deepEqual(got.refused, []);
  },
);

test(
  "a zip bomb is stopped at its declared size, at the file limit and at the archive's, the rest read",
  deflated,
  async () => {
    const good = pageCsv(50, seeded(3));
    // 1.5 GB of zeros in about 1.5 MB, declaring 100 bytes.
    const bomb = zeroBomb(1536);
    const started = performance.now();
    const liar = makeZip([
      {name: 'a.csv', data: good},
      {name: 'bombe.csv', packed: bomb.data, size: 100, crc: bomb.crc},
      {name: 'b.csv', data: good.replace('1;1;', '2;1;'), deflate: true},
    ]);
    let got = await readAll([['klasse.zip', liar]]);
    assert.deepEqual(
      got.files.map((f) => f.name),
      ['klasse.zip: a.csv', 'klasse.zip: b.csv'],
    );
    assert.equal(got.refused.length, 1);
    assert.match(
      got.refused[0],
      /^klasse.zip: bombe.csv: entpackt größer als die 100 Bytes, die das Archiv angibt; beim Entpacken angehalten \(eine ZIP-Bombe\?\)/,
    );
    // Declaring its 1.5 GB honestly, it is refused before a byte is inflated.
    got = await readAll([
      [
        'ehrlich.zip',
        makeZip([{name: 'bombe.csv', packed: bomb.data, size: bomb.size, crc: bomb.crc}]),
      ],
    ]);
    assert.match(
      got.refused[0],
      /^ehrlich.zip: bombe.csv: zu groß \(eine Datei darf höchstens 256 MB haben\)/,
    );
    assert.ok(performance.now() - started < 20000, 'the bomb was inflated');

    // Limits of a file and of an archive, smaller here: each entry within them, the archive not.
    const limits = {...LIMITS, fileBytes: 3 * 1024 * 1024, archiveBytes: 5 * 1024 * 1024};
    const big = (k) => pageCsv(150000, seeded(k)); // about 2.3 MB each
    got = await readAll(
      [
        [
          'gross.zip',
          makeZip([1, 2, 3, 4].map((k) => ({name: `${k}.csv`, data: big(k), deflate: true}))),
        ],
      ],
      limits,
    );
    assert.deepEqual(
      got.files.map((f) => f.name),
      ['gross.zip: 1.csv', 'gross.zip: 2.csv'],
    );
    assert.match(
      got.refused[0],
      /^gross.zip: 3.csv: das Archiv entpackt mehr als 5 MB, die Grenze eines Archivs/,
    );
    assert.deepEqual(
      got.skipped.map((s) => s.names),
      [['4.csv']],
    );
    // A plain file over the file limit is refused by its size.
    got = await readAll([['gross.csv', utf8(big(5) + big(6))]], limits);
    assert.match(
      got.refused[0],
      /^gross.csv: zu groß \(4,\d MB; eine Datei darf höchstens 3 MB haben\)/,
    );
  },
);

test('archives with more entries than the limit are refused; 10,000 entries are read', async () => {
  const one = {name: 'a.csv', data: pageCsv(3, seeded(9))};
  let got = await readAll([['viele.zip', makeZip([one], {count: 10001})]]);
  assert.deepEqual(got.refused, [
    'viele.zip: 10001 Einträge, mehr als die 10000, die ein Archiv haben darf',
  ]);
  const random = seeded(10);
  const entries = Array.from({length: 10000}, (_, i) => ({
    name: `s${i}/w.csv`,
    data: pageCsv(3, random),
  }));
  got = await readAll([['klasse.zip', makeZip(entries)]]);
  assert.equal(got.files.length, 10000);
  assert.deepEqual(got.refused, []);
  const [done, total] = got.progress.at(-1);
  assert.equal(done, total);
});

test("the pool's limits: files past the throws it can still take are refused, those before kept", async () => {
  const limits = {...LIMITS, poolThrows: 250};
  const got = await readAll(
    [
      ['a.csv', utf8(pageCsv(100, seeded(1)))],
      ['b.csv', utf8(pageCsv(100, seeded(2)))],
      ['c.csv', utf8(pageCsv(100, seeded(3)))],
    ],
    limits,
  );
  assert.deepEqual(
    got.files.map((f) => f.name),
    ['a.csv', 'b.csv'],
  );
  assert.match(
    got.refused[0],
    /^c.csv, Zeile 52: mehr Würfe, als die Sammlung noch aufnehmen kann \(50\)/,
  );
  const pool = new ThrowPool(limits);
  for (const f of got.files) pool.add(f);
  assert.throws(() => pool.add({...got.files[0], name: 'd.csv', n: 51}), {
    message: /hielte die Sammlung mehr als 250/,
  });
});

test('two million rows are read in pieces into two megabytes of sums', async () => {
  const random = seeded(2000000);
  const csv = utf8(pageCsv(2000000, random));
  const got = await readAll([['gross.csv', csv]]);
  assert.equal(got.files[0].n, 2000000);
  assert.equal(got.files[0].sums.byteLength, 2000000);
  assert.ok(got.progress.length > 20, 'progress is reported as it reads');
});

test("the pooled table's source: a file's column Zufall or a code's word", () => {
  const head = 'Sitzung;Wurf;Würfel 1;Würfel 2;Summe;Zufall\r\n';
  const pool = new ThrowPool();
  const files = [
    ['generator.csv', head + '1;1;3;4;7;Zufallsgenerator\r\n1;2;6;6;12;Zufallsgenerator\r\n'],
    ['uhr.csv', head + '1;1;3;4;7;Uhr\r\n'],
    ['beide.csv', head + '1;1;3;4;7;Uhr\r\n2;1;2;2;4;Zufallsgenerator\r\n'],
    ['ohne.csv', page],
    ['wiedergabe.txt', '1 3 4 7\n2 6 6 12\n'],
  ];
  for (const [name, text] of files) pool.add({...readThrowList(name, utf8(text)), modified: 0});
  const counts = [0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0];
  for (const [id, source] of [
    ['c1', 'uhr'],
    ['c2', 'generator'],
    ['c3', 'gemischt'],
    ['c4', 'anders'],
  ]) {
    pool.addResult({id, source, counts});
  }
  assert.deepEqual(
    pool.files.map((file) => columnWordOf(listWordOfFile(file))),
    ['Generator', 'Uhr', 'gemischt', '–', '–', 'Uhr', 'Generator', 'gemischt', '–'],
  );
});
