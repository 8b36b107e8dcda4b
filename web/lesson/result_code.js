// SPDX-License-Identifier: GPL-2.0-or-later
// A pupil's result as a short text for a QR code and a link: the counts of the sums 2 to 12,
// the number of throws, the source of the dice, a random id and, only when the pupil typed
// one, a name. The text travels inside the link's fragment (after '#'), which a browser never
// sends to a server, so nothing leaves the device with it.
//
//   1~ID~SOURCE~N~C2.C3.(...).C12[~NAME]
//
// Numbers are in base 36, the id is six characters of 0-9a-z, the source a short word of the
// page's dice sources, the name percent-encoded. N must be the counts' sum: a code copied by
// hand with a typo is refused rather than pooled wrong.

export const VERSION = '1';
export const FRAGMENT_KEY = 'ergebnis';
const SUMS = 11;
const ID = /^[0-9a-z]{6}$/;
const SOURCE = /^[a-z][a-z0-9-]{0,15}$/;
const NUMBER = /^[0-9a-z]{1,7}$/;
// The largest count a code may carry: far above any lesson, far below the float's exact range.
const MOST = 1e9;
const NAME_LENGTH = 40;

export class CodeError extends Error {}

// Six random characters of 0-9a-z from the browser's or node's random source: about two
// billion ids, so 30 pupils' ids do not meet by chance.
export function randomId(random = globalThis.crypto) {
  const bytes = new Uint8Array(6);
  random.getRandomValues(bytes);
  return Array.from(bytes, (b) => (b % 36).toString(36)).join('');
}

/** @param {number} code */
function isControl(code) {
  return code < 0x20 || (code >= 0x7f && code < 0xa0);
}

/** @param {unknown} name */
function cleanName(name) {
  // No control characters, no '~' (it separates the fields); white space as one blank.
  return Array.from(String(name || ''))
    .filter((c) => !isControl(c.charCodeAt(0)))
    .join('')
    .replace(/~/g, '-')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, NAME_LENGTH);
}

// result: {id, source, counts: [11 numbers of the sums 2..12], name?}; the code's text.
/**
 * @param {{id: string, source: string, counts: ArrayLike<number>, name?: string}} result
 */
export function encodeResult(result) {
  const counts = Array.from(result.counts);
  if (counts.length !== SUMS)
    throw new CodeError(`${SUMS} counts expected, ${counts.length} given`);
  for (const c of counts) {
    if (!Number.isInteger(c) || c < 0 || c > MOST) throw new CodeError(`no count: ${c}`);
  }
  if (!ID.test(result.id)) throw new CodeError(`no id: ${result.id}`);
  if (!SOURCE.test(result.source)) throw new CodeError(`no source: ${result.source}`);
  const n = counts.reduce((a, b) => a + b, 0);
  const fields = [
    VERSION,
    result.id,
    result.source,
    n.toString(36),
    counts.map((c) => c.toString(36)).join('.'),
  ];
  const name = cleanName(result.name);
  if (name) fields.push(encodeURIComponent(name));
  return fields.join('~');
}

/** @param {string} text @param {string} what */
function number(text, what) {
  if (!NUMBER.test(text)) throw new CodeError(`${what} ist keine Zahl`);
  const value = parseInt(text, 36);
  if (value > MOST) throw new CodeError(`${what} ist zu groß`);
  return value;
}

// The result of a code's text, or of a link that carries one in its fragment
// ("…#ergebnis=TEXT"); throws a CodeError (its message in German, for the teacher's screen)
// when the text is none.
/**
 * @param {string} input
 * @returns {{id: string, source: string, n: number, counts: number[], name: string}}
 */
export function decodeResult(input) {
  let text = String(input).trim();
  const at = text.indexOf(`${FRAGMENT_KEY}=`);
  if (at >= 0) text = text.slice(at + FRAGMENT_KEY.length + 1).split('&')[0];
  // A link passed through a mail program may come with its separators escaped.
  if (!text.includes('~')) text = text.replace(/%7e/gi, '~');
  const fields = text.split('~');
  if (fields[0] !== VERSION) throw new CodeError('Das ist kein Ergebniscode dieser Seite.');
  if (fields.length !== 5 && fields.length !== 6)
    throw new CodeError('Der Code ist unvollständig.');
  const [, id, source, nText, countText, nameText] = fields;
  if (!ID.test(id)) throw new CodeError('Die Kennung des Codes ist ungültig.');
  if (!SOURCE.test(source)) throw new CodeError('Die Quelle der Würfel ist ungültig.');
  const n = number(nText, 'Die Zahl der Würfe');
  const parts = countText.split('.');
  if (parts.length !== SUMS) throw new CodeError('Der Code enthält nicht 11 Anzahlen.');
  const counts = parts.map((part) => number(part, 'Eine Anzahl'));
  if (counts.reduce((a, b) => a + b, 0) !== n) {
    throw new CodeError('Die Anzahlen ergeben nicht die Zahl der Würfe.');
  }
  if (n === 0) throw new CodeError('Der Code enthält keine Würfe.');
  let name = '';
  if (nameText !== undefined) {
    try {
      name = cleanName(decodeURIComponent(nameText));
    } catch {
      throw new CodeError('Der Name im Code ist beschädigt.');
    }
  }
  return {id, source, n, counts, name};
}

// The link that carries the code: this page's address with the code in its fragment.
/** @param {string} pageAddress @param {string} code */
export function resultLink(pageAddress, code) {
  return `${String(pageAddress).split('#')[0]}#${FRAGMENT_KEY}=${code}`;
}

// The code in a page address's fragment, or null.
/** @param {string} hash */
export function codeInFragment(hash) {
  const text = String(hash || '').replace(/^#/, '');
  return text.startsWith(`${FRAGMENT_KEY}=`) ? text.slice(FRAGMENT_KEY.length + 1) : null;
}
