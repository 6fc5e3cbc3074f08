// Serves the browser build: node web/serve.js DIR [--host H] [--port P].
// Files go out gzip-compressed when the browser takes it, as a web host would.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml', '.png': 'image/png',
};
const packed = new Map();  // path -> {mtime, gzip}

function compressed(file, stat) {
  const hit = packed.get(file);
  if (hit && hit.mtime === stat.mtimeMs) return hit.gzip;
  const gzip = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  packed.set(file, { mtime: stat.mtimeMs, gzip });
  return gzip;
}

// Serves `dir`; resolves to the listening server (port 0 takes a free port).
function serve(dir, host, port) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { res.writeHead(400).end(); return; }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n'); return; }
      // Revalidated on each use: a new build is seen at once, an unchanged file costs a 304.
      const etag = `"${stat.size}-${Math.floor(stat.mtimeMs)}"`;
      const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding', 'ETag': etag };
      if (req.headers['if-none-match'] === etag) { res.writeHead(304, headers).end(); return; }
      let body;
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = compressed(file, stat);
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = fs.readFileSync(file);
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}
module.exports = { serve };

if (require.main === module) {
  const args = process.argv.slice(2);
  let host = '127.0.0.1', port = 8080;
  for (let i = 1; i < args.length; i += 2) {
    if (args[i] === '--host' && args[i + 1]) host = args[i + 1];
    else if (args[i] === '--port' && /^\d+$/.test(args[i + 1] || '') && Number(args[i + 1]) < 65536) port = Number(args[i + 1]);
    else {
      console.error(`scripts/web serve: bad option ${args[i]} ${args[i + 1] || ''}\nusage: scripts/web serve [--host H] [--port P]`);
      process.exit(2);
    }
  }
  serve(args[0] || '.', host, port).then(
    () => console.log(`Flail at http://${host}:${port}/ (Ctrl-C stops)`),
    (err) => { console.error(`scripts/web serve: ${err.message}`); process.exit(1); });
}
