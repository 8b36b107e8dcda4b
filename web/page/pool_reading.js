// SPDX-License-Identifier: GPL-2.0-or-later
// The page's side of the pool's worker: files handed over to be read, the reports as they
// come, and a stop. The worker's code is bundled into the page as text and started from a
// Blob URL, so that the page in one file, opened from file://, reads its pool the same way.

/** @type {string | undefined} Put here by the build: the bundled pool_worker.js. */
const WORKER_CODE = /** @type {any} */ (globalThis).augensummePoolWorker;

/**
 * @typedef {import('../lesson/pool_reader.js').ReadFile} ReadFile
 * @typedef {object} Reading
 * @property {(file: ReadFile) => void} file
 * @property {(name: string, message: string) => void} refused
 * @property {(archive: string, names: string[], reason: string) => void} skipped
 * @property {(done: number, total: number, name: string) => void} progress
 */

let workerUrl = '';

/**
 * Reads `files` in a worker; the promise settles when all are read (true) or the reading was
 * stopped (false). `stop()` ends the worker at once: what it has not reported is not read.
 * @param {File[]} files
 * @param {{throws: number, files: number}} room
 * @param {Reading} reports
 */
export function readInWorker(files, room, reports) {
  if (!WORKER_CODE) throw new Error('the pool worker was not bundled into the page');
  if (!workerUrl) {
    workerUrl = URL.createObjectURL(new Blob([WORKER_CODE], {type: 'text/javascript'}));
  }
  const worker = new Worker(workerUrl);
  /** @type {(done: boolean) => void} */
  let settle = () => {};
  const finished = new Promise((resolve) => {
    settle = (done) => {
      worker.terminate();
      resolve(done);
    };
  });
  worker.addEventListener('message', (event) => {
    const m = event.data;
    if (m.type === 'file') reports.file(m.file);
    else if (m.type === 'refused') reports.refused(m.name, m.message);
    else if (m.type === 'skipped') reports.skipped(m.archive, m.names, m.reason);
    else if (m.type === 'progress') reports.progress(m.done, m.total, m.name);
    else if (m.type === 'failed') {
      reports.refused('', 'beim Lesen ist ein Fehler aufgetreten: ' + m.message);
      settle(true);
    } else if (m.type === 'done') settle(true);
  });
  worker.addEventListener('error', (event) => {
    event.preventDefault();
    reports.refused('', 'beim Lesen ist ein Fehler aufgetreten: ' + (event.message || ''));
    settle(true);
  });
  const inputs = files.map((file) => ({name: file.name, blob: file, modified: file.lastModified}));
  worker.postMessage({inputs, room});
  return {finished, stop: () => settle(false)};
}
