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
                '--no-first-run', '--disable-gpu', '--mute-audio',
                '--autoplay-policy=user-gesture-required'];  // as on a phone: sound only after a touch
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, protocolTimeout: 120000 });
}

// A page of its own browser context (its own storage), at the phone's viewport.
async function phonePage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`     page error: ${e.message}`));
  page.on('console', (m) => { if (process.env.FLAIL_WEB_CONSOLE) console.log(`     console: ${m.text()}`); });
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
  await page.goto(base, { waitUntil: 'domcontentloaded' });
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

const audioState = (page) => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ?
  Module.SDL2.audioContext.state : 'none');
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
// Where a touch goes, as fractions of the phone's screen (the layout at 844 x 390).
const at = {
  closeDaily: [0.5, 0.767], acceptPrivacy: [0.408, 0.697], play: [0.5, 0.438],
  doneTutorial: [0.5, 0.805], playMissions: [0.5, 0.79],
  leftStick: [113, 288], rightStick: [730, 288],  // CSS pixels
};

// The game's frames a second in a fight (its own frame count) next to the
// display's (the page's animation frames), and the main thread's busy share.
async function pace(page, seconds) {
  const before = await page.evaluate(() => {
    window.displayFrames = 0;
    const count = () => { window.displayFrames++; requestAnimationFrame(count); };
    requestAnimationFrame(count);
    return { frames: Module.report().frames, at: performance.now(), ticks: flail.tickTime };
  });
  const metrics0 = await page.metrics();
  await sleep(seconds * 1000);
  const metrics1 = await page.metrics();
  const after = await page.evaluate(() => ({ frames: Module.report().frames, at: performance.now(), display: displayFrames,
                                               ticks: flail.tickTime }));
  const wall = (after.at - before.at) / 1000;
  return { fps: (after.frames - before.frames) / wall, display: after.display / wall,
           busy: (metrics1.TaskDuration - metrics0.TaskDuration) / (metrics1.Timestamp - metrics0.Timestamp),
           ticks: (after.ticks - before.ticks) / (after.at - before.at) };
}

async function menuAndFight(browser, base) {
  const page = await phonePage(browser);
  await open(page, base);
  await sleep(1000);
  // Headless Chromium lets any page play; a phone holds the sound until a
  // touch. Suspended here as a phone starts it, the first touch must resume it.
  await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
  const silentBefore = await audioState(page);
  await tap(page, ...at.closeDaily);
  await sleep(300);
  const sound = await audioState(page);
  check('the audio context runs after the first touch', silentBefore === 'suspended' && sound === 'running',
        `${silentBefore} before, ${sound} after`);
  await tap(page, ...at.acceptPrivacy);
  await sleep(600);
  const menuColours = await colours(page);
  await shot(page, 'menu.png');
  check('the menu is drawn (not blank)', menuColours > 50, `${menuColours} colours`);
  await tap(page, ...at.play);
  const fight = await waitFor(page, 'the fight', (r) => r.scene.startsWith('Classic_'), 10).catch(() => null);
  check('a tap on PLAY reaches the fight', !!fight, fight ? fight.scene : 'still in ' + (await report(page)).scene);
  if (!fight) return page.browserContext().close();
  await tap(page, ...at.doneTutorial);
  await tap(page, ...at.playMissions);
  await waitFor(page, 'the countdown', (r) => r.timeScale > 0, 15);
  await sleep(1500);
  const still0 = (await report(page)).fighterPoints.Player;
  await sleep(1500);
  const still1 = (await report(page)).fighterPoints.Player;
  const [x, y] = at.leftStick;
  const idle = distance(still0, still1);
  // A busy machine can start the fight late: a drag that lands before "GO!"
  // steers nothing, so a second drag a moment later gets its chance.
  let steered = 0, tries = 0;
  while (tries < 2 && !(steered > 2 && steered > 3 * idle)) {
    if (tries++) await sleep(1500);
    const from = (await report(page)).fighterPoints.Player;
    await drag(page, [line(x, y, x + 60, y - 50)], 2.5);
    steered = distance(from, (await report(page)).fighterPoints.Player);
  }
  check('a touch drag on the stick moves the player\'s fighter', steered > 2 && steered > 3 * idle,
        `${steered.toFixed(1)} units under the finger, ${idle.toFixed(1)} alone` + (tries > 1 ? ', at the second drag' : ''));
  const p = await pace(page, 4);
  measure('fight frame rate', `${p.fps.toFixed(1)} frames/s (display ${p.display.toFixed(1)}/s)`);
  measure('main thread busy in a fight', `${(100 * p.busy).toFixed(0)} % (the game's frames ${(100 * p.ticks).toFixed(0)} %)`);
  check('the fight is paced to the display', p.fps > 0 && p.fps <= p.display * 1.05 + 1,
        `${p.fps.toFixed(1)} vs ${p.display.toFixed(1)}`);
  await page.browserContext().close();
}

async function twoPlayers(browser, base) {
  const page = await phonePage(browser);
  await open(page, base, '?scene=2%20Player');
  await waitFor(page, 'the countdown', (r) => r.timeScale > 0, 15);
  await sleep(1500);
  const before = (await report(page)).fighterPoints;
  const [lx, ly] = at.leftStick, [rx, ry] = at.rightStick;
  await drag(page, [line(lx, ly, lx + 60, ly - 50), line(rx, ry, rx - 60, ry - 50)], 1.5);
  const after = (await report(page)).fighterPoints;
  const left = distance(before.Player, after.Player), right = distance(before.Enemy, after.Enemy);
  check('a two-finger drag moves both fighters in "2 Player"', left > 2 && right > 2,
        `${left.toFixed(1)} and ${right.toFixed(1)} units`);
  await page.browserContext().close();
}

// A fixed-seed autoplay fight on the virtual clock, as scripts/same-fights
// plays it natively; then a reload must show the coins it earned.
async function seededFightAndReload(browser, base) {
  const page = await phonePage(browser);
  await open(page, base, '?headless&autoplay&scene=Classic_1&seconds=120&seed=1&report');
  await page.waitForFunction(() => flail.exitStatus !== null, { timeout: 120000 });
  await page.waitForFunction(() => Module.savesSynced > 0, { timeout: 10000 }).catch(() => {});
  const text = await page.evaluate(() => flail.output.find((l) => l.startsWith('{')) || '');
  let r = null;
  try { r = JSON.parse(text); } catch (e) { /* checked below */ }
  const decided = r && r.levels.length > 0 && typeof r.decidedAtSeconds === 'number';
  check('a seeded autoplay fight reaches a decided report with no NaN',
        decided && r.nanBodies === 0 && Object.values(r.fighterPoints).flat().every(Number.isFinite),
        r ? `${r.levels.map((l) => l.result).join(', ')}, pose ${r.physics.poseHash}, ${r.coins} coins` : 'no report');
  if (r) measure('seeded fight report (Classic_1, 120 s, seed 1)', text);
  await open(page, base);
  await sleep(500);
  const coins = (await report(page)).coins;
  check('after a reload the coins earned are still there', r && coins === r.coins, `${coins} coins`);
  const kept = await page.evaluate(() => FS.readFile('/save/settings.json', { encoding: 'utf8' }));
  check('the saved options keep their floats, written as natively', /"GAMESPEED": 5\.0\b/.test(kept),
        (/"GAMESPEED": [^,\n]*/.exec(kept) || ['none'])[0]);

  // The service worker keeps the game: offline, the page starts all the same.
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 15000 })
    .catch(() => {});
  await page.setOfflineMode(true);
  let offline = true;
  await open(page, base).catch(() => { offline = false; });
  check('the installed game starts offline', offline);
  await page.setOfflineMode(false);
  await page.browserContext().close();
}

async function fightMidHit(browser, base) {
  const page = await phonePage(browser);
  await open(page, base, '?autoplay&scene=Classic_1&seed=1');
  const hits = (r) => Object.values(r.damageByKind).reduce((a, b) => a + b, 0);
  await waitFor(page, 'a hit', (r) => hits(r) >= 3, 40).then(() => shot(page, 'fight-hit.png'))
    .then((f) => measure('fight mid-hit', f), (e) => check('a hit lands in an autoplay fight', false, e.message));
  await page.browserContext().close();
}

// A browser without storage (private mode): the game runs and says once that progress is not kept.
async function noStorage(browser, base) {
  const page = await phonePage(browser);
  await page.evaluateOnNewDocument(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await open(page, base);
  const note = await page.evaluate(() => getComputedStyle(document.getElementById('note')).display !== 'none' &&
    document.getElementById('note').textContent);
  const runs = await page.waitForFunction(() => flail.frames > 10, { timeout: 20000 }).then(() => true, () => false);
  check('without storage the game runs and says progress will not be kept', !!note && runs, `"${note}"`);
  await page.browserContext().close();
}

async function portrait(browser, base) {
  const page = await phonePage(browser);
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await open(page, base);
  const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');
  await shot(page, 'portrait.png');
  check('a "turn your phone" hint in portrait', shown);
  const title = await page.title();
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  check('the page has its title, icon and manifest', title === 'Flail' && manifest.icons.length > 0 &&
        manifest.display === 'fullscreen', `"${title}", ${manifest.display}`);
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
    await fightMidHit(browser, base);
    await noStorage(browser, base);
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
