// SPDX-License-Identifier: GPL-2.0-or-later
// The page's side of the pool's worker: files handed over to be read, the reports as they
// come, and a stop. The worker's code is bundled into the page as text and started from a
// Blob URL, so that the page in one file, opened from file://, reads its pool the same way.
// That code is loaded with the first files to read.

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
  /** @type {Worker | null} */
  let worker = null;
  let settled = false;
  /** @type {(done: boolean) => void} */
  let resolveFinished = () => {};
  /** @type {Promise<boolean>} */
  const finished = new Promise((resolve) => {
    resolveFinished = resolve;
  });
  /** @param {boolean} done */
  const settle = (done) => {
    if (settled) return;
    settled = true;
    if (worker) worker.terminate();
    resolveFinished(done);
  };
  import('./pool_worker_code.js')
    .then(({WORKER_CODE}) => {
      if (settled) return; // stopped before the code came
      if (!WORKER_CODE) throw new Error('the pool worker was not bundled into the page');
      if (!workerUrl) {
        workerUrl = URL.createObjectURL(new Blob([WORKER_CODE], {type: 'text/javascript'}));
      }
      worker = startWorker(files, room, reports, settle);
    })
    .catch((error) => {
      reports.refused('', 'beim Lesen ist ein Fehler aufgetreten: ' + error.message);
      settle(true);
    });
  return {finished, stop: () => settle(false)};
}

/**
 * @param {File[]} files
 * @param {{throws: number, files: number}} room
 * @param {Reading} reports
 * @param {(done: boolean) => void} settle
 */
function startWorker(files, room, reports, settle) {
  const worker = new Worker(workerUrl);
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
  return worker;
}
