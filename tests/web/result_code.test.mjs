// SPDX-License-Identifier: GPL-2.0-or-later
// A pupil's result code: encoded and decoded back, in a link, and refused when damaged.
import assert from 'node:assert/strict';
import test from 'node:test';
import {webcrypto} from 'node:crypto';

// The browser's crypto for the page's modules: node 18 (Debian 12's) has no global one.
globalThis.crypto ??= /** @type {Crypto} */ (/** @type {unknown} */ (webcrypto));
import {
  CodeError,
  codeInFragment,
  decodeResult,
  encodeResult,
  randomId,
  resultLink,
} from '../../web/lesson/result_code.js';

const counts = [3, 5, 9, 11, 14, 17, 13, 11, 8, 6, 3];

test('results come back as they went, with and without a name', () => {
  const cases = [
    {id: 'a1b2c3', source: 'uhr', counts, name: ''},
    {id: '000000', source: 'uhr', counts: [0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0], name: ''},
    {id: 'zzzzzz', source: 'krypto', counts: counts.map((c) => c * 100000), name: 'Jörg Süß - 7%'},
  ];
  for (const result of cases) {
    const code = encodeResult(result);
    assert.match(code, /^[0-9a-z~.%A-Z\-_!*'()]+$/, 'only characters a link keeps as they are');
    const back = decodeResult(code);
    assert.deepEqual(back, {
      id: result.id,
      source: result.source,
      counts: result.counts,
      n: result.counts.reduce((a, b) => a + b, 0),
      name: result.name,
    });
    // The same through a link, also one whose separators a mail program escaped.
    const link = resultLink('file:///home/lehrer/augensumme/index.html#alt', code);
    assert.equal(link, `file:///home/lehrer/augensumme/index.html#ergebnis=${code}`);
    assert.deepEqual(decodeResult(link), back);
    assert.deepEqual(decodeResult(link.replaceAll('~', '%7E')), back);
    assert.equal(codeInFragment(new URL(link).hash), code);
  }
  assert.equal(codeInFragment('#oben'), null);
});

test('a name is cleaned of control characters and kept short', () => {
  const code = encodeResult({id: 'abcdef', source: 'uhr', counts, name: '  Ann\u0007a\n  B. '});
  assert.equal(decodeResult(code).name, 'Anna B.');
  const tilde = encodeResult({id: 'abcdef', source: 'uhr', counts, name: 'a~b'});
  assert.equal(decodeResult(tilde).name, 'a-b');
  const long = decodeResult(
    encodeResult({id: 'abcdef', source: 'uhr', counts, name: 'x'.repeat(100)}),
  );
  assert.equal(long.name.length, 40);
});

test('damaged or foreign codes are refused with a reason', () => {
  const good = encodeResult({id: 'abcdef', source: 'uhr', counts});
  const refused = [
    ['', /kein Ergebniscode/],
    ['https://example.org/', /kein Ergebniscode/],
    ['2' + good.slice(1), /kein Ergebniscode/],
    [good.split('~').slice(0, 4).join('~'), /unvollständig/],
    [good.replace('abcdef', 'ABCDEF'), /Kennung/],
    [good.replace('~uhr~', '~Uhr!~'), /Quelle/],
    [good.replace(/~([0-9a-z]+)~/g, (m, n, at) => (at > 10 ? `~${n}1~` : m)), /ergeben nicht/],
    [good.replace(/\.3$/, '.4'), /ergeben nicht/],
    [good.replace(/\.3$/, ''), /nicht 11/],
    [good.replace(/\.3$/, '.-3'), /keine Zahl/],
    ['1~abcdef~uhr~0~0.0.0.0.0.0.0.0.0.0.0', /keine Würfe/],
    [`${good}~%E0%A4%A`, /Name/],
  ];
  for (const [text, reason] of refused) {
    assert.throws(
      () => decodeResult(text),
      (error) => error instanceof CodeError && reason.test(error.message),
      text,
    );
  }
  assert.throws(() => encodeResult({id: 'abcdef', source: 'uhr', counts: [1, 2]}), CodeError);
  assert.throws(
    () => encodeResult({id: 'abcdef', source: 'uhr', counts: counts.map(() => -1)}),
    CodeError,
  );
});

test('ids are six characters of 0-9a-z and differ', () => {
  const ids = new Set(Array.from({length: 200}, () => randomId()));
  assert.equal(ids.size, 200);
  for (const id of ids) assert.match(id, /^[0-9a-z]{6}$/);
});

test('a code drawn as a QR code is read back by the decoder the camera view uses', async () => {
  const {default: jsQR} = await import('../../web/node_modules/jsqr/dist/jsQR.js');
  const {codePicture, rgbaOf, WIDTH, HEIGHT} = await import('./qr_frames.mjs');
  const result = {id: 'q1w2e3', source: 'uhr', counts, name: 'Zoë Öztürk'};
  const link = resultLink(
    'file:///C:/Users/Lehrer/Desktop/augensumme/index.html',
    encodeResult(result),
  );
  const read = jsQR(rgbaOf(codePicture(link)), WIDTH, HEIGHT);
  assert.ok(read, 'no code found in the picture');
  assert.equal(read.data, link);
  assert.deepEqual(decodeResult(read.data), {...result, n: 100});
  assert.equal(jsQR(rgbaOf(codePicture(null)), WIDTH, HEIGHT), null);
});
