// The browser tests: the build in build-web/site, in Debian's headless
// Chromium at a phone's viewport with touch. Usage: node web/test.js SITE SHOTS
// Prints a line per check, the measurements, and "web: N passed, N failed".
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [site, shots] = process.argv.slice(2);
const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  if (ok) passed++; else failed++;
  return ok;
}
function measure(name, value) { console.log(`     ${name}: ${value}`); }

async function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-gpu', '--mute-audio'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, protocolTimeout: 120000 });
}

// A page of its own browser context (its own storage), at the phone's viewport.
async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`     page error: ${e.message}`));
  await page.setViewport(phone);
  return page;
}

async function open(page, base, query = '') {
  await page.goto(base + query);
  await page.waitForFunction(() => window.flail && window.flail.frames > 0, { timeout: 60000 });
}
const report = (page) => page.evaluate(() => Module.report());
async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const r = await report(page).catch(() => null);
    if (r && test(r)) return r;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
async function shot(page, name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

// How many distinct colours the page shows (a blank canvas shows one or two).
async function colours(page) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext('2d');
    g.drawImage(image, 0, 0);
    const pixels = g.getImageData(0, 0, image.width, image.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4 * 7) seen.add((pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2]);
    return seen.size;
  }, png);
}

// Fingers as the phone sends them: `paths` is one list of [x, y] points (CSS
// pixels, top left origin) per finger, all held together from first to last.
async function drag(page, paths, seconds) {
  const cdp = await page.createCDPSession();
  const steps = Math.max(...paths.map((p) => p.length));
  const at = (i) => paths.map((p, id) => ({ x: p[Math.min(i, p.length - 1)][0], y: p[Math.min(i, p.length - 1)][1], id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i < steps; i++) {
    await sleep(50);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i) });
  }
  const hold = Date.now() + seconds * 1000;
  while (Date.now() < hold) {  // a held finger keeps steering
    await sleep(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(steps - 1) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}
const line = (x0, y0, x1, y1, n = 6) => Array.from({ length: n + 1 }, (_, i) => [x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n]);
async function tap(page, fx, fy) {
  await page.touchscreen.tap(Math.round(fx * phone.width), Math.round(fy * phone.height));
  await sleep(400);
}

// The first visit on a phone's network: time to the first menu frame and bytes downloaded.
async function firstVisit(browser, base) {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
  let bytes = 0;
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  await page.goto(base, { waitUntil: 'commit' });
  await sleep(1200);
  const loading = await page.evaluate(() => getComputedStyle(document.getElementById('loading')).display !== 'none' &&
    document.getElementById('fill').style.width);
  await shot(page, 'loading.png');
  check('a loading screen with a progress bar while the data downloads', !!loading, `bar at ${loading}`);
  await page.waitForFunction(() => window.flail && window.flail.frames > 0, { timeout: 60000 });
  const first = await page.evaluate(() => flail.firstFrame);
  await sleep(1500);
  measure('first menu frame at 10 Mbit/s, 100 ms', `${(first / 1000).toFixed(2)} s`);
  measure('download', `${(bytes / 1e6).toFixed(2)} MB compressed`);
  check('the whole download is at most 4 MB', bytes > 0 && bytes <= 4e6, `${bytes} bytes`);
  await page.browserContext().close();
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site, '127.0.0.1', 0);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    await firstVisit(browser, base);
    await menuAndFight(browser, base);
    await twoPlayers(browser, base);
    await seededFightAndReload(browser, base);
    await portrait(browser, base);
  } catch (e) {
    check('the browser tests ran to the end', false, e.message);
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`     screenshots: ${shots}`);
  console.log(`web: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}
main();
