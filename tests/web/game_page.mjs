// One page of the game in a touch-screen context. The console is the game's log: waits read it, and
// any error the page reports fails whatever the test is waiting on. Fingers touch the game's objects
// with real touch events, where the page's castlewright.locate(path) says a finger reaches them.
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { newDeviceContext } from './browser.mjs';

// How many log lines a failure message quotes.
const TAIL = 15;
// How many frames a UI object must hold still before a finger aims at it.
const STILL_FRAMES = 5;

export class GamePage {
  // Opens `url` on a new `device` context of `browser`; the console is also written to
  // OUT/NAME.log when the page closes.
  static async open(browser, device, url, name, outDir) {
    const context = await newDeviceContext(browser, device);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const game = new GamePage(context, page, cdp, join(outDir, name));
    await game.goto(url);
    return game;
  }

  constructor(context, page, cdp, outPath) {
    this.context = context;
    this.page = page;
    this.cdp = cdp;
    this.outPath = outPath;
    this.console = [];  // every message, for the log file
    this.lines = [];  // the game's log: every message that is not an error
    this.cursor = 0;  // lines before it were seen by a wait
    this.watchers = new Set();
    this.fingers = new Map();  // id -> { x, y }, the touch points held down
    this.nextFinger = 1;
    // Rejects with the first error the page reports; every wait races against it, and close()
    // throws it too, should it come while nothing waits.
    this.failed = new Promise((_, fail) => {
      this.fail = (e) => {
        this.error ??= e;
        fail(e);
      };
    });
    this.failed.catch(() => {});

    page.on('console', (m) => {
      this.console.push(`${m.type()}\t${m.text()}`);
      const at = m.location().url ? ` (${m.location().url})` : '';
      if (m.type() === 'error') this.fail(new Error(`the page logged an error: ${m.text()}${at}${this.where()}`));
      else this.lines.push(m.text());
      for (const look of this.watchers) look();
    });
    page.on('pageerror', (e) => this.fail(new Error(`uncaught in the page: ${e.message}${this.where()}`)));
    page.on('crash', () => this.fail(new Error(`the page crashed${this.where()}`)));
  }

  // The end of the log, for failure messages.
  where() {
    const tail = this.lines.slice(-TAIL);
    return tail.length ? `\n  the last log lines:\n    ${tail.join('\n    ')}` : '\n  (nothing logged)';
  }

  race(promise) {
    return Promise.race([promise, this.failed]);
  }

  async goto(url) {
    await this.race(this.page.goto(url, { waitUntil: 'load' }));
  }

  async reload() {
    await this.race(this.page.reload({ waitUntil: 'load' }));
  }

  // Resolves to the first log line after those already seen that contains `text`.
  waitLog(text, seconds = 30) {
    let stop;
    const found = new Promise((ok, fail) => {
      const look = () => {
        for (; this.cursor < this.lines.length; ++this.cursor)
          if (this.lines[this.cursor].includes(text)) {
            stop();
            ok(this.lines[this.cursor++]);
            return;
          }
      };
      const timer = setTimeout(() => {
        stop();
        fail(new Error(`no log line contained "${text}" within ${seconds} s${this.where()}`));
      }, seconds * 1000);
      stop = () => {
        clearTimeout(timer);
        this.watchers.delete(look);
      };
      this.watchers.add(look);
      look();
    });
    return this.race(found).finally(stop);
  }

  // Where a finger touches the object at `path` (as a script names it), in CSS pixels: {x, y}, or
  // {error} saying why it cannot ("... hidden", "... not interactable", "no object at path ...").
  locate(path) {
    return this.race(this.page.evaluate((p) => window.castlewright.locate(p), path));
  }

  // Waits until the object is 'shown', 'hidden' (or gone) or 'tappable': a finger reaches it, and it
  // has held still for STILL_FRAMES frames (a card bouncing in is not yet at rest). Resolves to where
  // it is. Polls once a frame in the page.
  async waitUi(path, state, seconds = 15) {
    const poll = ([p, s, ms, stillFrames]) =>
      new Promise((done) => {
        const end = performance.now() + ms;
        let last = null;
        let still = 0;  // frames it has stayed where it was
        const look = () => {
          let at;
          try {
            at = window.castlewright.locate(p);
          } catch (e) {
            at = { error: `the game is not running yet (${e.message})` };
          }
          const hidden = at.error !== undefined && /: hidden$|^no object|not running/.test(at.error);
          const reached = at.error === undefined;
          still = reached && last && Math.hypot(at.x - last.x, at.y - last.y) < 0.5 ? still + 1 : 0;
          last = reached ? at : null;
          if (s === 'hidden' ? hidden : s === 'shown' ? !hidden : still >= stillFrames) return done({ at });
          if (performance.now() > end) return done({ at, timedOut: true });
          requestAnimationFrame(look);
        };
        look();
      });
    const { at, timedOut } = await this.race(this.page.evaluate(poll, [path, state, seconds * 1000, STILL_FRAMES]));
    if (timedOut)
      throw new Error(`'${path}' was not ${state} within ${seconds} s (now: ${JSON.stringify(at)})${this.where()}`);
    return at;
  }

  // Lets the game run `count` animation frames, so that it has handled the touches sent before.
  frames(count = 2) {
    return this.race(
      this.page.evaluate(
        (n) =>
          new Promise((done) => {
            const step = () => (n-- > 0 ? requestAnimationFrame(step) : done());
            step();
          }),
        count,
      ),
    );
  }

  // Chromium reads a touch start as the fingers down now (those it has not seen went down) and a
  // touch end as the fingers lifted.
  touch(type, fingers) {
    const touchPoints = fingers.map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 8, radiusY: 8, force: 1 }));
    return this.race(this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints }));
  }

  // Puts a finger down at a point of the page; resolves to the finger for release().
  async down(x, y) {
    const id = this.nextFinger++;
    this.fingers.set(id, { x, y });
    await this.touch('touchStart', [...this.fingers]);
    await this.frames();
    return id;
  }

  async release(finger) {
    const lifted = [finger, this.fingers.get(finger)];
    this.fingers.delete(finger);
    await this.touch('touchEnd', [lifted]);
    await this.frames();
  }

  // Puts a finger down on an object of the game, once a finger reaches it.
  async press(path) {
    const at = await this.waitUi(path, 'tappable');
    return this.down(at.x, at.y);
  }

  async tap(path) {
    await this.release(await this.press(path));
  }

  // Taps an element of the page around the game (CSS `selector`) once it is shown and enabled.
  async tapPage(selector, seconds = 15) {
    const element = this.page.locator(`${selector}:enabled`);
    try {
      await this.race(element.waitFor({ state: 'visible', timeout: seconds * 1000 }));
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      throw new Error(`the page's ${selector} was not shown and enabled within ${seconds} s${this.where()}`);
    }
    const box = await this.race(element.boundingBox());
    await this.release(await this.down(box.x + box.width / 2, box.y + box.height / 2));
  }

  async shot(name) {
    await this.race(this.page.screenshot({ path: `${this.outPath}_${name}.png` }));
  }

  async close() {
    writeFileSync(`${this.outPath}.log`, this.console.join('\n') + '\n');
    await this.context.close();
    if (this.error) throw this.error;
  }
}
