// SPDX-License-Identifier: GPL-2.0-or-later
// Writes augensumme.html: the whole page in one file, to hand out on a USB stick or by e-mail
// and open from there (file://, no server). Every script of the page is written into it, the
// program's code gzipped in base64 (the browser inflates it with DecompressionStream), the icon
// as a data URL. It has no manifest and no service worker: it is no installed app.
//   node make_single_file.cjs SITE_DIR OUTPUT
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const [siteDir, output] = process.argv.slice(2);
const read = (name) => fs.readFileSync(path.join(siteDir, name));

function fail(message) {
  console.error('make_single_file: ' + message);
  process.exit(1);
}

// A script's text inside <script>: nothing in it may end the element or open a comment.
function inlineScript(name, text) {
  if (/<\/script|<!--|<script/i.test(text)) fail(name + ' holds text that would end its <script>');
  return '<script>\n' + text.replace(/\n*$/, '\n') + '</script>';
}

let html = read('index.html').toString('utf8');

// The program's code: compiled from its bytes in the file, started as the head is read.
const wasm = zlib.gzipSync(read('augensumme.wasm'), {level: 9}).toString('base64');
const starter = /<script id="wasm-start">[\s\S]*?<\/script>/;
if (!starter.test(html)) fail('index.html has no <script id="wasm-start">');
html = html.replace(starter, () => inlineScript('the program\'s code', `
  // The page in one file: the program's code is below, gzipped in base64.
  var augensummeSingleFile = true;
  var augensummeWasm = (function(text) {
    if (typeof DecompressionStream === 'undefined') return Promise.resolve(null);
    var bytes = Uint8Array.from(atob(text), function(c) { return c.charCodeAt(0); });
    var stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer().then(function(code) {
      return WebAssembly.compile(code);
    }).catch(function() { return null; });
  })('${wasm}');`));

// No manifest and no service worker; the icon in the file.
html = html.replace(/<link rel="manifest"[^>]*>\n?/, '');
html = html.replace(/<link rel="preload"[^>]*augensumme\.wasm[^>]*>\n?/, '');
html = html.replace(/<link rel="icon" href="([^"]+)">/, (whole, icon) =>
  `<link rel="icon" href="data:image/png;base64,${read(icon).toString('base64')}">`);

// Every script the page loads, in its place; the PNG writer, which the page fetches when it
// first saves a picture, before them.
const scripts = [];
html = html.replace(/<script src="([^"]+)"><\/script>/g, (whole, name) => {
  scripts.push(name);
  return inlineScript(name, read(name).toString('utf8'));
});
if (!scripts.includes('augensumme.js')) fail('index.html loads no augensumme.js');
html = html.replace('</body>', () => inlineScript('png.js', read('png.js').toString('utf8')) +
                                     '\n</body>');
fs.writeFileSync(output, html);
