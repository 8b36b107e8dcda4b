// SPDX-License-Identifier: GPL-2.0-or-later
// The teacher's camera in Chromium (the one engine here with a camera that plays a video
// file: tests/CMakeLists.txt runs it there alone), its fake camera playing a video of pupils' result
// codes held up one after another (made here from the page's own encoder): each is pooled and
// confirmed on the screen, the first shown again later is not counted twice, and the pool's
// table holds each pupil's throws. From the server and from the page opened as a file.
// Screenshots of the camera view are kept in SHOT_DIR (default: the site's folder's
// screenshots/).
//
//   node camera_test.mjs SITE_DIR REPLAY_TOOL WORK_DIR ENGINE
import fs from 'node:fs';
import path from 'node:path';
import {check, openEngine} from './engines.mjs';
import {codePicture, writeY4m} from './qr_frames.mjs';
import {serveDirectory} from './serve.mjs';
import {runInEngine, waitFor} from './steps.mjs';
import {encodeResult, resultLink} from '../../web/lesson/result_code.js';

const [siteDir, , workDir, engineName] = process.argv.slice(2);
const shots = process.env.SHOT_DIR || path.join(siteDir, '..', 'screenshots', 'camera');
fs.mkdirSync(shots, {recursive: true});

// Three pupils: one with a name, two without; their links as their pages would make them.
const pupils = [
  {id: 'anna01', source: 'uhr', name: 'Anna', counts: [1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1]},
  {id: 'b2b2b2', source: 'uhr', name: '', counts: [3, 5, 9, 11, 14, 17, 13, 11, 8, 6, 3]},
  {id: 'c3c3c3', source: 'uhr', name: '', counts: [0, 1, 0, 2, 0, 9, 0, 2, 0, 1, 0]},
];
const total = (counts) => counts.reduce((a, b) => a + b, 0);
const links = pupils.map((p) => resultLink('http://schule.example/augensumme/', encodeResult(p)));
// At 10 frames a second: each code 1.5 s in sight, 0.8 s of the room between, and Anna's again
// at the end, as a pupil who shows twice. The fake camera plays the video in a loop.
const frames = [];
const hold = (text, count) => {
  const picture = codePicture(text);
  for (let i = 0; i < count; ++i) frames.push(picture);
};
for (const link of [...links, links[0]]) {
  hold(null, 8);
  hold(link, 15);
}
hold(null, 30);
const video = path.join(workDir, 'codes.y4m');
writeY4m(video, frames, 10);

const expectedRows = pupils.map((p) => [p.name || 'Code ' + p.id, String(total(p.counts))]);

async function readWithCamera(engine, what) {
  await waitFor(engine, () => document.body.classList.contains('ready'), null, `${what}: ready`);
  await engine.click('#pool-camera');
  // Every code confirmed, and Anna's second showing answered as pooled already.
  await waitFor(
    engine,
    () => document.querySelectorAll('#camera-read li').length >= 4,
    null,
    `${what}: four codes answered`,
  );
  await engine.screenshot(path.join(shots, `${what}.png`));
  const answers = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('#camera-read li'), (item) => [
      item.className,
      item.textContent,
    ]).reverse(),
  );
  check(
    answers.slice(0, 3).every(([kind]) => kind === 'good'),
    `${what}: answers ${JSON.stringify(answers)}`,
  );
  check(
    answers[0][1] === '✓ Anna: 36 Würfe gesammelt' && answers[1][1].includes('Code b2b2b2: 100'),
    `${what}: answers ${JSON.stringify(answers)}`,
  );
  check(
    answers[3][0] === 'bad' && /schon gesammelt/.test(answers[3][1]),
    `${what}: Anna's code shown again was answered ${JSON.stringify(answers[3])}`,
  );
  await engine.click('#camera-close');
  await waitFor(
    engine,
    () => !document.getElementById('camera-video').srcObject,
    null,
    `${what}: the camera off after "Fertig"`,
  );
  const rows = await engine.evaluate(() =>
    Array.from(document.querySelectorAll('#pool-rows tr'), (row) => [
      row.cells[0].textContent,
      row.cells[1].textContent,
    ]),
  );
  check(
    JSON.stringify(rows) === JSON.stringify(expectedRows),
    `${what}: pool ${JSON.stringify(rows)}, expected ${JSON.stringify(expectedRows)}`,
  );
  console.log(`ok - ${what}: three pupils' codes read by the camera and pooled, one shown twice`);
}

const server = await serveDirectory(siteDir);
const single = path.join(fs.mkdtempSync(path.join(workDir, 'stick-')), 'augensumme.html');
fs.writeFileSync(single, fs.readFileSync(path.join(siteDir, 'augensumme.html')));
const problems = [];
await runInEngine(
  engineName,
  workDir,
  {viewport: {width: 1280, height: 720}, device: {camera: video}, cleanUp: () => server.close()},
  async (first) => {
    for (const [what, url] of [
      ['server', `http://127.0.0.1:${server.address().port}/index.html`],
      ['file', `file://${single}`],
    ]) {
      // A browser of its own for each: the camera's video from its start.
      const engine =
        what === 'server'
          ? first
          : await openEngine(engineName, workDir, {width: 1280, height: 720}, {camera: video});
      try {
        await engine.goto(url);
        await readWithCamera(engine, what);
        problems.push(...engine.problems.map((problem) => `${what}: ${problem}`));
      } finally {
        if (engine !== first) await engine.close();
      }
    }
    check(problems.length === 0, problems.join('\n'));
  },
);
