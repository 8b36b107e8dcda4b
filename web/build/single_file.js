// SPDX-License-Identifier: GPL-2.0-or-later
// Writes augensumme.html: the whole page in one file, to hand out on a USB stick or by e-mail
// and open from there (file://, no server). The page's scripts and the program's are written
// into it, the program's code gzipped in base64 (the browser inflates it with
// DecompressionStream), the icon as a data URL. It has no manifest and no service worker: it
// is no installed app.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

/**
 * @param {string} message
 * @returns {never}
 */
function fail(message) {
  console.error('single file: ' + message);
  process.exit(1);
}

/**
 * A script's text inside <script>: nothing in it may end the element or open a comment.
 * @param {string} name
 * @param {string} text
 */
function inlineScript(name, text) {
  if (/<\/script|<!--|<script/i.test(text)) fail(name + ' holds text that would end its <script>');
  return '<script>\n' + text.replace(/\n*$/, '\n') + '</script>';
}

/**
 * @param {string} siteDir  the site, with the program's files and the icons
 * @param {string} template  index.html as written in web/
 * @param {string} marker  where the page's scripts go
 * @param {string} page  the page's scripts, in one bundle
 */
export function writeSingleFile(siteDir, template, marker, page) {
  /** @param {string} name */
  const read = (name) => fs.readFileSync(path.join(siteDir, name));
  let html = template;

  // The program's code: compiled from its bytes in the file, started as the head is read.
  const wasm = zlib.gzipSync(read('augensumme.wasm'), {level: 9}).toString('base64');
  const starter = /<script id="wasm-start">[\s\S]*?<\/script>/;
  if (!starter.test(html)) fail('index.html has no <script id="wasm-start">');
  html = html.replace(starter, () =>
    inlineScript(
      "the program's code",
      `
  // The page in one file: the program's code is below, gzipped in base64.
  Module.singleFile = true;
  Module.compiled = (function(text) {
    if (typeof DecompressionStream === 'undefined' || typeof WebAssembly !== 'object') {
      return Promise.resolve(null);
    }
    var bytes = Uint8Array.from(atob(text), function(c) { return c.charCodeAt(0); });
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function(code) {
      return WebAssembly.compile(code);
    }).catch(function() { return null; });
  })('${wasm}');`,
    ),
  );

  // No manifest and no service worker; the icon in the file.
  html = html.replace(/<link rel="manifest"[^>]*>\n?/, '');
  html = html.replace(/<link rel="preload"[^>]*augensumme\.wasm[^>]*>\n?/, '');
  html = html.replace(
    /<link rel="icon" href="([^"]+)">/,
    (whole, icon) => `<link rel="icon" href="data:image/png;base64,${read(icon).toString('base64')}">`,
  );

  // The program's script, then the page's, in their place: the program's code is
  // instantiated while the page's script runs.
  html = html.replace(
    marker,
    () =>
      inlineScript('augensumme.js', read('augensumme.js').toString('utf8')) +
      '\n' +
      inlineScript('the page', page),
  );
  fs.writeFileSync(path.join(siteDir, 'augensumme.html'), html);
}
