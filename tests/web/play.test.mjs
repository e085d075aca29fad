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

// Opens the page on a device, runs `play` (with a screenshot where it failed), and always writes the
// console log and closes.
async function onDevice(device, name, address, play) {
  const game = await GamePage.open(browser, device, server.url + address, `${name}_${device.replace('@', '_')}`, OUT);
  try {
    await play(game);
  } catch (e) {
    await game.shot('failed').catch(() => {});
    throw e;
  } finally {
    await game.close();
  }
}

// From a fresh page to the level map: the page's play button, then the menu's.
async function toLevelMap(game) {
  await game.tapPage(START, 60);
  await game.tap(PLAY);
  await game.waitUi(`${LEVELS}/Level1`, 'tappable');
}

// The page's own clock: milliseconds since it was opened.
function pageClock(game) {
  return game.page.evaluate(() => performance.now());
}

const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;

// What the page has loaded so far, as sent (compressed where it was).
function transferredMB(game) {
  return game.page.evaluate(() => {
    const loads = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return (loads.reduce((sum, e) => sum + e.transferSize, 0) / 1e6).toFixed(2);
  });
}

for (const device of ['phone', 'tablet'])
  test(`a first look on a ${device}: start screen, menu, level map, level 1`, { timeout: 3 * MINUTES }, (t) =>
    onDevice(device, 'first_look', '', async (game) => {
      await game.waitLog('castlewright: ready', 60);
      t.diagnostic(`the play button took a touch ${seconds(await pageClock(game))} after the page opened`);
      t.diagnostic(`the page had loaded ${await transferredMB(game)} MB by then`);
      await game.shot('start');
      const touched = await pageClock(game);
      await game.tapPage(START);
      await game.waitLog('castlewright: menu is up', 30);
      const menu = (await pageClock(game)) - touched;
      t.diagnostic(`the menu was up ${seconds(menu)} after that touch, 3 s of it the start scene's own wait`);
      await game.waitUi(PLAY, 'tappable');
      await game.shot('menu');
      await game.tap(PLAY);
      await game.waitUi(`${LEVELS}/Level1`, 'tappable');
      assert.match((await game.locate(`${LEVELS}/Level2`)).error, /not interactable/, 'level 2 is locked at first');
      await game.shot('levels');
      await game.tap(`${LEVELS}/Level1`);
      await game.waitLog('level 1', 60);
      await game.frames(30);
      await game.shot('level1');
    }),
  );

// Played at one pixel a CSS pixel: level 1 alone lasts 77 s of game time.
const FIRST_VISIT = 'a first visit: level 1 watched, level 2 driven to "Well done!", level 3 open after a reload';
test(FIRST_VISIT, { timeout: 10 * MINUTES }, () =>
  onDevice('phone@1x', 'first_visit', '', async (game) => {
    await toLevelMap(game);
    await game.tap(`${LEVELS}/Level1`);
    await game.waitLog('level 1', 60);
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
    assert.match((await game.locate(`${LEVELS}/Level4`)).error, /not interactable/, 'level 4 is still locked');
    await game.shot('levels_after_reload');
    await game.tap(`${LEVELS}/Level3`);
    await game.waitLog('level 3', 60);
  }),
);

for (const [script, device] of [
  ['level3', 'tablet@1x'],
  ['level6', 'phone@1x'],
])
  test(`the shipped playthrough ${script} plays from the address on a ${device}`, { timeout: 5 * MINUTES }, () =>
    onDevice(device, script, `?script=${script}`, async (game) => {
      await game.waitLog('Level Complete', 120);
      await game.shot('complete');
      // The page says how the script ended; a failure's reason is the line before.
      assert.match(await game.waitLog('castlewright: script ', 30), /script passed/, game.where());
    }),
  );
