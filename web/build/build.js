// SPDX-License-Identifier: GPL-2.0-or-later
// Builds the page into SITE_DIR, which holds the program's augensumme.js and augensumme.wasm
// and the icons already: the page's scripts bundled (main.js and the parts it loads later),
// index.html loading them, the manifest, the service worker that keeps every file, and the
// page in one file (augensumme.html).
//   node build.js SITE_DIR
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import * as esbuild from 'esbuild';
import {writeServiceWorker} from './service_worker.js';
import {writeSingleFile} from './single_file.js';
import {mergeDataSegments} from './wasm_data.js';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node build.js SITE_DIR');
  process.exit(2);
}

/** The options both bundles share: the browsers the page is for, no names kept. */
export const BUNDLE = {
  bundle: true,
  minify: true,
  target: ['es2020'],
  legalComments: /** @type {const} */ ('none'),
  logLevel: /** @type {const} */ ('warning'),
};

// The camera's QR decoder is a CommonJS package: bundled on its own into an ES module first,
// so that the bundler's helpers for CommonJS stay in the camera's part, not in one that every
// part, the first load's too, imports.
/** @type {import('esbuild').Plugin} */
const commonJsApart = {
  name: 'common-js-apart',
  setup(build) {
    build.onResolve({filter: /^jsqr$/}, (args) => ({path: args.path, namespace: 'apart'}));
    build.onLoad({filter: /.*/, namespace: 'apart'}, async (args) => {
      const apart = await esbuild.build({
        ...BUNDLE,
        stdin: {contents: `export {default} from '${args.path}';`, resolveDir: web},
        format: 'esm',
        write: false,
      });
      return {contents: apart.outputFiles[0].text, loader: 'js'};
    });
  },
};

// A style sheet a view imports is its text, minified.
/** @type {import('esbuild').Plugin} */
const styleAsText = {
  name: 'style-as-text',
  setup(build) {
    build.onLoad({filter: /\.css$/}, async (args) => {
      const css = await esbuild.transform(fs.readFileSync(args.path, 'utf8'), {
        loader: 'css',
        minify: true,
      });
      return {contents: css.code.trim(), loader: 'text'};
    });
  },
};

/**
 * @param {string} message
 * @returns {never}
 */
function fail(message) {
  console.error('build: ' + message);
  process.exit(1);
}

// The program's script as Emscripten wrote it, minified further: its local names shortened
// and its code compacted. Its top-level names (Module among them) stay, as a script's do.
// The program's code with its data in one segment (wasm_data.js).
const programScript = path.join(siteDir, 'augensumme.js');
const program = await esbuild.transform(fs.readFileSync(programScript, 'utf8'), {
  minify: true,
  target: BUNDLE.target,
  legalComments: 'none',
});
fs.writeFileSync(programScript, program.code);
const programCode = path.join(siteDir, 'augensumme.wasm');
fs.writeFileSync(programCode, mergeDataSegments(fs.readFileSync(programCode)));

// The pool's worker, bundled first: both pages carry its code as text and start it from a
// Blob URL, which works in the page in one file too (a file:// page can load no worker file).
const worker = await esbuild.build({
  ...BUNDLE,
  entryPoints: [path.join(web, 'page', 'pool_worker.js')],
  format: 'iife',
  write: false,
});
const define = {'globalThis.augensummePoolWorker': JSON.stringify(worker.outputFiles[0].text)};

// The site: main.js and the parts it imports when it needs them, as ES modules. The parts of
// an earlier build, named by their contents, go first.
for (const name of fs.readdirSync(siteDir)) {
  if (/^[a-z_]+-[A-Z0-9]{8}\.js$/.test(name)) fs.rmSync(path.join(siteDir, name));
}
const result = await esbuild.build({
  ...BUNDLE,
  entryPoints: [path.join(web, 'main.js')],
  format: 'esm',
  splitting: true,
  outdir: siteDir,
  chunkNames: '[name]-[hash]',
  metafile: true,
  define,
  plugins: [commonJsApart, styleAsText],
});
// The metafile names files relative to the working folder.
const written = Object.entries(result.metafile.outputs).map(([file, output]) => ({
  name: path.relative(siteDir, file),
  output,
}));
const outputs = written.map(({name}) => name);
const main = written.find(({name}) => name === 'main.js')?.output;
if (!main) fail('no main.js was written');
// What main.js imports at once is asked for with it, not after it.
const preloads = main.imports
  .filter((i) => i.kind === 'import-statement')
  .map((i) => `<link rel="modulepreload" href="${path.relative(siteDir, i.path)}">`);

// The first load: main.js and the lesson's panel, which it loads once the title is drawn,
// with what they import at once. Every other part is a view loaded when it is opened.
const FIRST_ENTRIES = ['main.js', 'view/lesson_page.js'].map((entry) => path.join(web, entry));
/** @type {Set<string>} */
const first = new Set();
/** @param {string} name */
const takeFirst = (name) => {
  if (first.has(name)) return;
  first.add(name);
  const output = written.find((w) => w.name === name)?.output;
  for (const i of output?.imports || []) {
    if (i.kind === 'import-statement') takeFirst(path.relative(siteDir, i.path));
  }
};
for (const {name, output} of written) {
  if (output.entryPoint && FIRST_ENTRIES.includes(path.resolve(output.entryPoint))) {
    takeFirst(name);
  }
}
if (first.size < 2) fail("the lesson's panel was not found among the written parts");

// index.html with its style sheet minified: the same rules, fewer bytes before the picture.
const source = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
const style = /<style>([\s\S]*?)<\/style>/;
const css = style.exec(source);
if (!css) fail('index.html has no <style>');
const minified = await esbuild.transform(css[1], {loader: 'css', minify: true});
const marker = '<!-- scripts -->';
if (!source.includes(marker)) fail('index.html has no ' + marker);
// Its comments left out, and its inline scripts minified: written for the oldest browsers,
// which they tell why the page cannot run, and minified for them (ES5).
let template = source
  .replace(style, () => `<style>${minified.code.trim()}</style>`)
  .replace(/<!--[\s\S]*?-->\n?/g, (comment) => (comment.startsWith(marker) ? comment : ''));
for (const [whole, open, code] of [...template.matchAll(/(<script(?: id="[\w-]+")?>)([\s\S]*?)<\/script>/g)]) {
  const script = await esbuild.transform(code, {
    minify: true,
    target: 'es5',
    charset: 'utf8',
    legalComments: 'none',
  });
  template = template.replace(whole, () => open + script.code.trim() + '</script>');
}
// Deferred scripts and module scripts run in their order, once the page is read: the
// program's first, which starts without waiting for the page's modules, then the page's.
const html = template.replace(
  marker,
  () => '<script defer src="augensumme.js" onerror="Module.missing(\'augensumme.js\')"></script>\n' +
      '<script type="module" src="main.js" onerror="Module.missing(\'main.js\')"></script>',
).replace('</head>', () => (preloads.length ? preloads.join('\n') + '\n</head>' : '</head>'));
fs.writeFileSync(path.join(siteDir, 'index.html'), html);
fs.copyFileSync(path.join(web, 'manifest.webmanifest'), path.join(siteDir, 'manifest.webmanifest'));

// The service worker installs what the first load needs; the views loaded on demand, and the
// icons an installed app takes, it keeps once the page is ready (sw.js.in).
await writeServiceWorker(
  siteDir,
  path.join(web, 'build', 'sw.js.in'),
  ['index.html', ...outputs.filter((name) => first.has(name)), 'manifest.webmanifest',
    'augensumme.js', 'augensumme.wasm', 'icon-192.png'],
  [...outputs.filter((name) => !first.has(name)), 'icon-512.png', 'icon-maskable-512.png'],
);

// The page in one file: one bundle, in the order of the page's scripts.
const single = await esbuild.build({
  ...BUNDLE,
  entryPoints: [path.join(web, 'main.js')],
  format: 'iife',
  write: false,
  define,
  plugins: [commonJsApart, styleAsText],
});
writeSingleFile(siteDir, template, marker, single.outputFiles[0].text);
