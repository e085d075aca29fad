// A static file server on 127.0.0.1 for the browser test: serves folders under URL prefixes, with
// the MIME types the browser insists on (application/wasm for streaming compilation) and gzip: a
// shipped NAME.gz is sent for NAME, anything else compressible is compressed once and kept.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.ttf': 'font/ttf',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.txt': 'text/plain; charset=utf-8',
  '.script': 'text/plain; charset=utf-8',
  '.xml': 'application/xml',
};
// Already compressed: gzip would only cost time.
const STORED = new Set(['.png', '.jpg', '.ogg']);

async function isFile(path) {
  try {
    return (await stat(path)).isFile();
  } catch {
    return false;
  }
}

// The file a URL path names under one of the mounts (longest prefix first), or null. A path that
// climbs out of its folder names nothing.
function resolve(mounts, urlPath) {
  for (const [prefix, dir] of mounts) {
    if (!urlPath.startsWith(prefix)) continue;
    let rest = urlPath.slice(prefix.length);
    if (rest === '' || rest.endsWith('/')) rest += 'index.html';
    const path = normalize(join(dir, rest));
    if (path === dir || path.startsWith(dir.endsWith(sep) ? dir : dir + sep)) return path;
    return null;
  }
  return null;
}

// Starts serving; `mounts` maps URL prefixes ("/", "/sub/") to folders. Resolves to { url, close() }
// once listening on a free port.
export async function serve(mounts) {
  const table = Object.entries(mounts)
    .map(([prefix, dir]) => [prefix, normalize(dir)])
    .sort((a, b) => b[0].length - a[0].length);
  const gzipped = new Map();  // path -> compressed body, made on first request

  const server = createServer((req, res) => {
    answer(req, res).catch((e) => {
      if (!res.headersSent) res.writeHead(500, { 'Content-Type': 'text/plain' });
      res.end(`cannot read the file: ${e.message}`);
    });
  });
  const answer = async (req, res) => {
    const send = (status, headers, body) => {
      res.writeHead(status, { 'Cache-Control': 'no-cache', ...headers });
      res.end(req.method === 'HEAD' ? undefined : body);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, { Allow: 'GET, HEAD' }, Buffer.from(''));
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      return send(400, {}, Buffer.from('bad address'));
    }
    const path = resolve(table, urlPath);
    if (!path || !(await isFile(path))) return send(404, { 'Content-Type': 'text/plain' }, Buffer.from('not found'));

    const type = TYPES[extname(path)] ?? 'application/octet-stream';
    const headers = { 'Content-Type': type, Vary: 'Accept-Encoding' };
    if (!/\bgzip\b/.test(req.headers['accept-encoding'] ?? '') || STORED.has(extname(path)))
      return send(200, headers, await readFile(path));
    let body = gzipped.get(path);
    if (!body) {
      body = (await isFile(path + '.gz')) ? await readFile(path + '.gz') : gzipSync(await readFile(path));
      gzipped.set(path, body);
    }
    send(200, { ...headers, 'Content-Encoding': 'gzip' }, body);
  };

  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', ok);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () =>
      new Promise((ok) => {
        server.close(ok);
        server.closeAllConnections();
      }),
  };
}
