// SPDX-License-Identifier: GPL-2.0-or-later
// The pupil's result as a QR code and a link, shown large for the teacher's camera: the
// session's counts, throws and dice source with a random id (new for each session) and, only
// if the pupil types one, a name. Drawn again as throws come while it is open. Nothing is
// sent anywhere: the code is drawn here, the link carries it in its fragment. Loaded when it
// is first opened.
import {encodeResult, randomId, resultLink} from '../lesson/result_code.js';
import {qrPath} from '../lesson/qr_code.js';
import {addStyle} from './add_style.js';
import {makeDialogBox, makeOverlay} from './overlay.js';

const SVG = 'http://www.w3.org/2000/svg';
const STYLE =
  '#code-link{width:30em}' +
  '#code-picture{display:block;width:min(92vw,62vh);height:auto;margin:.5em auto}';

/**
 * @param {import('../lesson/lesson.js').Lesson} lesson
 * @param {() => string} source  the short name of the dice's source
 */
export function makeResultCodeView(lesson, source) {
  let id = randomId();
  lesson.subscribe((change) => {
    if (change.type === 'session' || change.type === 'started') id = randomId();
    if (change.type !== 'sum' && !box.hidden) draw();
  });

  addStyle(STYLE);
  const box = makeDialogBox(
    'code',
    'Dein Ergebnis als QR-Code',
    'Schließen',
    '<p id="code-summary"></p>' +
      '<svg id="code-picture" role="img" aria-label="QR-Code des Ergebnisses"></svg>' +
      '<p><label>Name (freiwillig): <input id="code-name" type="text" maxlength="40" ' +
      'autocomplete="off"></label></p>' +
      '<p><label>Link: <input id="code-link" type="text" readonly></label> ' +
      '<button type="button" id="code-copy">Link kopieren</button></p>' +
      '<p><small>Der Code und der Link enthalten nur die Anzahlen der Augensummen, die Zahl der ' +
      'Würfe, die Quelle des Zufalls, eine zufällige Kennung und den Namen, wenn du einen ' +
      'eingibst. Nichts davon wird gesendet: Die Lehrkraft liest den Code mit ihrer Kamera oder ' +
      'öffnet den Link auf ihrem Gerät.</small></p>',
  );
  const get = (/** @type {string} */ name) =>
    /** @type {HTMLElement} */ (box.querySelector('#' + name));
  const name = /** @type {HTMLInputElement} */ (get('code-name'));
  const link = /** @type {HTMLInputElement} */ (get('code-link'));

  function draw() {
    const tally = lesson.tally;
    const svg = get('code-picture');
    if (!tally.n) {
      svg.textContent = '';
      get('code-summary').textContent = 'Noch kein Wurf: Es gibt noch kein Ergebnis.';
      link.value = '';
      return;
    }
    const code = encodeResult({id, source: source(), counts: tally.counts, name: name.value});
    const address = resultLink(location.href, code);
    const {side, path} = qrPath(address);
    svg.setAttribute('viewBox', '0 0 ' + side + ' ' + side);
    svg.textContent = '';
    const ground = document.createElementNS(SVG, 'rect');
    ground.setAttribute('width', String(side));
    ground.setAttribute('height', String(side));
    ground.setAttribute('fill', '#fff');
    const modules = document.createElementNS(SVG, 'path');
    modules.setAttribute('d', path);
    modules.setAttribute('fill', '#000');
    svg.append(ground, modules);
    svg.dataset.text = address;
    get('code-summary').textContent =
      tally.n + (tally.n === 1 ? ' Wurf' : ' Würfe') + ' · Kennung ' + id;
    link.value = address;
  }

  name.addEventListener('input', draw);
  get('code-copy').addEventListener('click', () => {
    link.select();
    if (navigator.clipboard) navigator.clipboard.writeText(link.value).catch(() => {});
  });
  const overlay = makeOverlay(box, get('code-close'));
  return {
    open() {
      draw();
      overlay.show();
    },
    close: overlay.close,
  };
}
