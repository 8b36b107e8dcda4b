// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the service worker: its cache holds FILES of SITE_DIR, which it installs, and LATER,
// which it keeps once a page is ready, under a version made from all their contents, so that
// each new build replaces the cached files. Minified, as every browser fetches it at each visit;
// its top-level names (VERSION, FILES, LATER) stay, as a script's do.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import * as esbuild from 'esbuild';

/** @param {string[]} files */
const list = (files) => files.map((file) => `'${file}'`).join(', ');

/**
 * @param {string} siteDir
 * @param {string} template  sw.js.in
 * @param {string[]} files  what the first load needs
 * @param {string[]} later  the views loaded on demand: kept for offline use after the first load
 */
export async function writeServiceWorker(siteDir, template, files, later) {
  const version = crypto.createHash('sha256');
  for (const file of [...files, ...later]) {
    version.update(crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, file))).digest('hex'));
  }
  const text = fs
    .readFileSync(template, 'utf8')
    .replace('@AUGENSUMME_SITE_VERSION@', () => version.digest('hex').slice(0, 16))
    .replace('@AUGENSUMME_SITE_FILES@', () => list(files))
    .replace('@AUGENSUMME_SITE_LATER@', () => list(later));
  const minified = await esbuild.transform(text, {
    minify: true,
    target: ['es2020'],
    legalComments: 'none',
  });
  fs.writeFileSync(path.join(siteDir, 'sw.js'), minified.code);
}
