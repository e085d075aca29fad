// Debian's chromium, headless, drawing WebGL 2 in software, with nothing reaching for the network.
import { accessSync, constants } from 'node:fs';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

// A phone and a tablet held in landscape: CSS size and pixel ratio, so that screenshots come out at
// the devices' own resolution (2340x1080 and 2048x1536). Software WebGL draws that many pixels at a
// few frames a second, so long plays take the same screen at one pixel a CSS pixel: 'phone@1x'.
export const DEVICES = {
  phone: { viewport: { width: 780, height: 360 }, deviceScaleFactor: 3 },
  tablet: { viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2 },
};

const FLAGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

function executable(path) {
  try {
    accessSync(path, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The browser to drive: $CHROMIUM, else chromium on the PATH.
export function findChromium() {
  const set = process.env.CHROMIUM;
  if (set) {
    if (!executable(set)) throw new Error(`CHROMIUM=${set} is not an executable file`);
    return set;
  }
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && executable(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on the PATH: install Debian's chromium (make test-web does) or set CHROMIUM");
}

// Playwright starts it on a fresh profile of its own, removed on close.
export function launch() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: FLAGS });
}

// A touch-screen context of one of DEVICES, so the page sees a phone or tablet: 'tablet', or
// 'tablet@1x' at a pixel ratio of 1.
export function newDeviceContext(browser, device) {
  const [name, ratio] = device.split('@');
  if (!DEVICES[name] || (ratio && ratio !== '1x')) throw new Error(`no device '${device}' to emulate`);
  const { viewport, deviceScaleFactor } = DEVICES[name];
  const scale = ratio ? 1 : deviceScaleFactor;
  return browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
}
