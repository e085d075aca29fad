// The browser test's own parts, on small fixtures: the static server, and a page's fingers and
// error watch in chromium. A fault here would let the game's test pass without having played.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { get } from 'node:http';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';
import { launch } from './browser.mjs';
import { GamePage } from './game_page.mjs';
import { serve } from './server.mjs';

const SITE = join(dirname(fileURLToPath(import.meta.url)), 'fixtures/site');

// Where the pages' console logs go.
const LOGS = mkdtempSync(join(tmpdir(), 'cw-harness-'));
let server;
let browser;
before(async () => {
  server = await serve({ '/': SITE, '/sub/': join(SITE, 'sub'), '/jail/': join(SITE, 'sub') });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
  rmSync(LOGS, { recursive: true, force: true });
});

// The raw answer: status, headers and the body as sent, not decompressed.
function fetchRaw(path, headers = {}) {
  return new Promise((ok, fail) => {
    get(new URL(path, server.url), { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => ok({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', fail);
  });
}

test('the server answers with the right type, gzip where asked, and nothing outside its folders', async () => {
  const gzip = { 'Accept-Encoding': 'gzip, deflate' };
  const cases = [
    // path, request headers, status, type, encoding, body (decompressed) contains
    ['/', {}, 200, 'text/html; charset=utf-8', undefined, 'Touch fixture'],
    ['/index.html', gzip, 200, 'text/html; charset=utf-8', 'gzip', 'Touch fixture'],
    ['/sub/tiny.wasm', gzip, 200, 'application/wasm', 'gzip', '\0asm'],
    ['/sub/app.js', {}, 200, 'text/javascript; charset=utf-8', undefined, 'served raw'],
    ['/sub/app.js', gzip, 200, 'text/javascript; charset=utf-8', 'gzip', 'served from the shipped .gz'],
    ['/sub/missing.js', gzip, 404],
    ['/..%2f..%2fpackage.json', {}, 404],
    ['/jail/..%2findex.html', {}, 404],
  ];
  for (const [path, headers, status, type, encoding, text] of cases) {
    const r = await fetchRaw(path, headers);
    assert.equal(r.status, status, path);
    if (status !== 200) continue;
    assert.equal(r.headers['content-type'], type, path);
    assert.equal(r.headers['content-encoding'], encoding, path);
    const body = encoding === 'gzip' ? gunzipSync(r.body) : r.body;
    assert.ok(body.toString('latin1').includes(text), `${path}: ${body}`);
  }
});

test('fingers touch objects where the page locates them, several at once; a wait that times out says why', async () => {
  const game = await GamePage.open(browser, 'phone', server.url, 'harness', LOGS);
  const stick = await game.press('/Left');
  await game.waitLog('touchstart down=1 at 70,70', 5);
  const pedal = await game.press('/Right');
  await game.waitLog('touchstart down=2 at 350,150', 5);
  await game.release(stick);
  await game.waitLog('touchend down=1 at 70,70', 5);
  await game.release(pedal);
  await game.waitLog('touchend down=0 at 350,150', 5);

  await assert.rejects(game.waitLog('never logged', 0.2), /no log line contained "never logged" within 0.2 s/);
  await assert.rejects(game.waitUi('/Nowhere', 'shown', 0.2), /'\/Nowhere' was not shown within 0.2 s .*no object/);
  await game.close();
});

test('an error in the page fails the wait in progress, and closing the page', async () => {
  for (const [fault, message] of [
    [() => console.error('a fault'), /the page logged an error: a fault/],
    [() => fetch('/missing.data'), /the page logged an error: .*404.*missing\.data/],
    [() => setTimeout(() => undefinedFunction()), /uncaught in the page: undefinedFunction is not defined/],
  ]) {
    const game = await GamePage.open(browser, 'phone', server.url, 'harness', LOGS);
    const waiting = assert.rejects(game.waitLog('never logged', 10), message);
    await game.page.evaluate(fault);
    await waiting;
    await assert.rejects(game.close(), message);
  }
});
