// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the service worker: its cache holds FILES of SITE_DIR, under a version made from
// their contents, so that each new build replaces the cached files.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

/**
 * @param {string} siteDir
 * @param {string} template  sw.js.in
 * @param {string[]} files
 */
export function writeServiceWorker(siteDir, template, files) {
  const version = crypto.createHash('sha256');
  for (const file of files) {
    version.update(crypto.createHash('sha256').update(fs.readFileSync(path.join(siteDir, file))).digest('hex'));
  }
  const text = fs
    .readFileSync(template, 'utf8')
    .replace('@AUGENSUMME_SITE_VERSION@', () => version.digest('hex').slice(0, 16))
    .replace('@AUGENSUMME_SITE_FILES@', () => files.map((file) => `'${file}'`).join(', '));
  fs.writeFileSync(path.join(siteDir, 'sw.js'), text);
}
