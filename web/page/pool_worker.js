// SPDX-License-Identifier: GPL-2.0-or-later
// The worker that reads the files picked for the pool (see lesson/pool_reader.js): one worker
// for each lot of files, ended by the page when they are read or when the teacher stops it.
// Each file read comes back as its counts and sums, the sums' bytes handed over, not copied.
import {readInputs} from '../lesson/pool_reader.js';

// Progress is said at most this often: the page has no use for more.
const PROGRESS_MS = 100;

// A worker's global scope: its postMessage takes the transfers alone.
const scope = /** @type {{postMessage: (message: unknown, transfer: Transferable[]) => void}} */ (
  /** @type {unknown} */ (self)
);
/** @param {unknown} message @param {Transferable[]} [transfer] */
const post = (message, transfer = []) => scope.postMessage(message, transfer);

self.addEventListener('message', (event) => {
  const {inputs, room} = event.data;
  let said = 0;
  readInputs(inputs, room, {
    file: (file) => post({type: 'file', file}, [file.sums.buffer, file.blocks.buffer]),
    refused: (name, message) => post({type: 'refused', name, message}),
    skipped: (archive, names, reason) => post({type: 'skipped', archive, names, reason}),
    progress: (done, total, name) => {
      const now = Date.now();
      if (now - said < PROGRESS_MS && done < total) return;
      said = now;
      post({type: 'progress', done, total, name});
    },
  })
    .then(() => post({type: 'done'}))
    .catch((error) => post({type: 'failed', message: String(error && error.message)}));
});
