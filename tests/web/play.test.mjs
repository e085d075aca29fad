// The web build played by touch in Debian's chromium: served on 127.0.0.1, tapped through from the
// start screen to level 2 and driven to "Well done!", progress kept over a reload, and shipped
// playthroughs played from the page's address. Screenshots go to out/web/.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './browser.mjs';
import { GamePage } from './game_page.mjs';
import { serve } from './server.mjs';

const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = resolve(process.env.CW_WEB_BUILD ?? join(ROOT, 'build/web'));
const OUT = join(ROOT, 'out/web');

// The page's own play button over the start screen: the first touch, which lets sound start.
const START = '#play';
const PLAY = '/Canvas/MainMenu/btnPlay';
const LEVELS = '/Canvas/LevelPanel/Levels';
// A bound on each test, should the page stop answering altogether (the waits have their own).
const MINUTES = 60_000;

let server;
let browser;

before(async () => {
  if (!existsSync(join(BUILD, 'index.html')))
    throw new Error(`no web build in ${BUILD}: make web builds it (or set CW_WEB_BUILD to a build folder)`);
  rmSync(OUT, { recursive: true, force: true });
  mkdirSync(OUT, { recursive: true });
  server = await serve({ '/': BUILD });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Opens the page on a device, runs `play`, and always writes the console log and closes.
async function onDevice(device, name, address, play) {
  const game = await GamePage.open(browser, device, server.url + address, `${name}_${device}`, OUT);
  try {
    await play(game);
  } finally {
    await game.close();
  }
}

// From a fresh page to the level map: the start screen's play symbol, then the menu's play button.
async function toLevelMap(game) {
  await game.tapPage(START, 60);
  await game.tap(PLAY);
  await game.waitUi(`${LEVELS}/Level1`, 'tappable');
}

const FIRST_VISIT = 'a first visit: level 1 watched, level 2 driven to "Well done!", level 3 open after a reload';
test(FIRST_VISIT, { timeout: 10 * MINUTES }, async (t) => {
  await onDevice('phone', 'first_visit', '', async (game) => {
    const opened = Date.now();
    await game.waitLog('castlewright: ready', 60);
    await game.shot('start');
    await game.tapPage(START);
    await game.waitLog('castlewright: menu is up', 30);
    t.diagnostic(`the menu was up ${((Date.now() - opened) / 1000).toFixed(1)} s after the page opened`);
    t.diagnostic(`${(server.bytesSent() / 1e6).toFixed(2)} MB sent by then, compressed where the server could`);
    await game.waitUi(PLAY, 'tappable');
    await game.shot('menu');

    await game.tap(PLAY);
    await game.waitUi(`${LEVELS}/Level1`, 'tappable');
    assert.equal((await game.find(`${LEVELS}/Level2`)).why, 'not interactable', 'level 2 is locked on a first visit');
    await game.shot('levels');
    await game.tap(`${LEVELS}/Level1`);
    await game.waitLog('level 1', 60);
    // Level 1 plays by itself for 77 s of game time.
    await game.waitLog('Level Complete', 240);
    await game.tap('/Canvas/pnLevelComplete/btnMainMenu');

    await game.tap(PLAY);
    await game.tap(`${LEVELS}/Level2`);
    await game.waitLog('level 2', 60);
    await game.tap('/Canvas/MissionPanel/Card/btnClose');
    const pedal = await game.press('/Canvas/pnGamePlay/DriveControls/Forward');
    await game.shot('driving');
    // The parking bay stops the loader, so the pedal can stay down until the level is done.
    await game.waitLog('Level Complete', 120);
    await game.release(pedal);
    await game.waitUi('/Canvas/pnLevelComplete', 'shown');
    await game.shot('well_done');

    await game.reload();
    await toLevelMap(game);
    await game.waitUi(`${LEVELS}/Level3`, 'tappable');
    await game.waitUi(`${LEVELS}/Level3/Lock`, 'hidden');
    assert.equal((await game.find(`${LEVELS}/Level4`)).why, 'not interactable', 'level 4 is still locked');
    await game.shot('levels_after_reload');
    await game.tap(`${LEVELS}/Level3`);
    await game.waitLog('level 3', 60);
  });
});

test('the start screen and the menu fill a tablet', { timeout: 3 * MINUTES }, async () => {
  await onDevice('tablet', 'menu', '', async (game) => {
    await game.waitLog('castlewright: ready', 60);
    await game.shot('start');
    await toLevelMap(game);
    await game.shot('levels');
  });
});

for (const [script, device] of [
  ['level3', 'tablet'],
  ['level6', 'phone'],
]) {
  test(`the shipped playthrough ${script} plays from the address on a ${device}`, { timeout: 5 * MINUTES }, () =>
    onDevice(device, script, `?script=${script}`, async (game) => {
      await game.waitLog('Level Complete', 120);
      await game.shot('complete');
      // The page says how the script ended; a failure's reason is the line before.
      assert.match(await game.waitLog('castlewright: script ', 30), /script passed/, game.where());
    }),
  );
}
