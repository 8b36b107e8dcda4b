// SPDX-License-Identifier: GPL-2.0-or-later
// The pool's worker as text (the bundled pool_worker.js, put here by the build), apart from
// the page's side of it: its code comes only when files are to be read.

/** @type {string | undefined} */
export const WORKER_CODE = /** @type {any} */ (globalThis).augensummePoolWorker;
