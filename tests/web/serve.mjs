// SPDX-License-Identifier: GPL-2.0-or-later
// A static file server for one directory on 127.0.0.1, on a free port. It emits 'served' with
// each file's path and status (200, or 304 for a file asked for again unchanged). `prelude`:
// a script that every HTML page runs first, for the tests that must see the page from its start.
// `refused`: file names whose requests are cut off unanswered, as a blocked request ends.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The HTML text with the script `prelude` first in its head.
export function withPrelude(html, prelude) {
  return html
    .toString('utf8')
    .replace(
      /<head>(\s*<meta charset="utf-8">)?/,
      (head) => `${head}\n<script>${prelude}</script>`,
    );
}

export function serveDirectory(root, port = 0, {prelude = null, refused = []} = {}) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (refused.includes(path.basename(name))) {
      server.emit('served', name, 0);
      request.socket.destroy();
      return;
    }
    const file = path.resolve(base, '.' + (name === '/' ? '/index.html' : name));
    // Nothing outside the served directory.
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      if (prelude && path.extname(file) === '.html') data = withPrelude(data, prelude);
      // A validator, as static servers give one, so that the browser may ask whether a file
      // it holds is still the same.
      const etag = `"${crypto.createHash('sha256').update(data).digest('hex').slice(0, 16)}"`;
      const unchanged = request.headers['if-none-match'] === etag;
      server.emit('served', name, unchanged ? 304 : 200);
      response.writeHead(unchanged ? 304 : 200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: etag,
      });
      response.end(unchanged ? undefined : data);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

// node serve.mjs DIR [PORT]: serves DIR until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  const server = await serveDirectory(dir || '.', Number(port || 8080));
  console.log(`Serving ${dir} at http://127.0.0.1:${server.address().port}/`);
}
