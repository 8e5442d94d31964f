// Plays the browser build in headless Chromium as a phone would show it (390 x 844 CSS pixels at device
// scale 3, touch): taps Accept on the consent screen, drags a finger on the canvas and checks that the worker
// walked, that the canvas shows a picture rather than one flat colour, and that a reload keeps the balance.
// Writes screenshots, and reports the download size and the time to the first frame.
//   node web/browser-test.mjs [--site build/web/site] [--shots build/web/screenshots]
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const site = option('--site', join(here, '..', 'build', 'web', 'site'));
const shots = option('--shots', join(here, '..', 'build', 'web', 'screenshots'));
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.MILL_CHROMIUM) return process.env.MILL_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? `: ${detail}` : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._mill_test_state())));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

// Waits for the page's first frame; the milliseconds from the start of navigation to it.
async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.firstFrameAt, { timeout: 180000 });
  return page.evaluate(() => Module.firstFrameAt);
}

async function waitForMap(page, timeout = 120000) {
  const until = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (s.scene >= 1 && s.worker) return s;
    if (Date.now() > until) throw new Error(`the map did not open (last state ${JSON.stringify(s)})`);
    await sleep(250);
  }
}

// How many colours the picture has and the share of the commonest, decoded by the page itself.
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    let samples = 0;
    for (let i = 0; i < d.length; i += 4 * 7) {
      const key = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      counts.set(key, (counts.get(key) || 0) + 1);
      samples++;
    }
    return { distinct: counts.size, top: Math.max(...counts.values()) / samples };
  }, png);
}

async function shoot(page, name) {
  const path = join(shots, name);
  const png = await page.screenshot({ encoding: 'base64' });
  writeFileSync(path, Buffer.from(png, 'base64'));
  console.log(`     screenshot ${path}`);
  return png;
}

// A finger on the canvas: down, a few moves `dy` up the screen, held there for `holdMs`, then lifted.
async function drag(page, from, to, holdMs) {
  await page.touchscreen.touchStart(from.x, from.y);
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await sleep(40);
  }
  const until = Date.now() + holdMs;
  let wiggle = 0;
  while (Date.now() < until) {
    // A held finger trembles a little; the stick stays pushed the same way.
    wiggle = 1 - wiggle;
    await page.touchscreen.touchMove(to.x + wiggle, to.y);
    await sleep(100);
  }
  await page.touchscreen.touchEnd();
}

async function main() {
  const chromium = findChromium();
  if (!chromium) throw new Error('chromium is not installed (apt-get install chromium), or set MILL_CHROMIUM');
  try {
    statSync(join(site, 'game.wasm'));
  } catch {
    throw new Error(`${site}/game.wasm is missing: build the page first (./dev web --no-serve)`);
  }
  mkdirSync(shots, { recursive: true });
  const { server, url, sent } = await startServer(site);
  const profile = mkdtempSync(join(tmpdir(), 'mill-chromium-'));
  // Sound waits for a tap, as on a phone.
  const chromeArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage', '--mute-audio',
    '--autoplay-policy=user-gesture-required'];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) chromeArgs.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args: chromeArgs });
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
    });
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    // The developer keys (on with "?dev") let the test change the balance it then expects a reload to keep.
    await page.goto(`${url}?dev`, { waitUntil: 'load' });

    const firstMs = await firstFrame(page);
    const webgl = await page.evaluate(() => {
      const gl = document.createElement('canvas').getContext('webgl2');
      return gl ? gl.getParameter(gl.VERSION) : 'none';
    });
    check('the page draws its first frame', firstMs > 0, `${Math.round(firstMs)} ms after navigation (${webgl})`);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas fills the phone screen at its pixel ratio', canvas[0] === 1170 && canvas[1] === 2532, canvas.join(' x '));

    await sleep(1500);
    await shoot(page, '01-consent.png');
    // Accept sits in the middle of the consent screen.
    await page.touchscreen.tap(PHONE.width / 2, PHONE.height / 2);
    const before = await waitForMap(page);
    const sound = await page.evaluate(() => window.millAudioContexts.map((c) => c.state));
    check('sound plays after the first tap', sound.length > 0 && sound.every((st) => st === 'running'), sound.join(', '));
    await sleep(1500);
    const mapPng = await shoot(page, '02-map.png');
    const look = await colours(page, mapPng);
    check('the canvas shows a picture, not one flat colour', look.distinct > 50 && look.top < 0.9,
      `${look.distinct} colours, the commonest covers ${Math.round(look.top * 100)}%`);

    // Drag up the screen from the lower middle: the worker walks away from the camera.
    const start = (await state(page)).worker;
    await drag(page, { x: 195, y: 640 }, { x: 195, y: 540 }, 2500);
    await sleep(500);
    const after = await state(page);
    await shoot(page, '03-after-drag.png');
    check('a finger drag walks the worker', distance(start, after.worker) > 0.5,
      `from (${start[0].toFixed(2)}, ${start[2].toFixed(2)}) to (${after.worker[0].toFixed(2)}, ${after.worker[2].toFixed(2)})`);

    // Another phone: the canvas follows the new screen size and pixel ratio.
    await page.emulate({ viewport: { ...PHONE, width: 360, height: 740, deviceScaleFactor: 2 }, userAgent: await browser.userAgent() });
    await sleep(1000);
    const resized = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the canvas follows a new screen size and pixel ratio', resized[0] === 720 && resized[1] === 1480, resized.join(' x '));
    await page.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
    await sleep(1000);

    // The developer key adds coins, so the balance to keep differs from a fresh start's.
    const softBefore = after.soft;
    await page.keyboard.press('KeyS');
    await sleep(1000);
    let soft = (await state(page)).soft;
    check('the balance grows by the developer key', soft >= softBefore + 1000, `${softBefore} -> ${soft}`);
    // Let flying coins land: the balance to keep is one that holds still.
    for (let i = 0; i < 20; i++) {
      await sleep(500);
      const again = (await state(page)).soft;
      if (again === soft) break;
      soft = again;
    }
    if (process.env.MILL_WEB_DEBUG) console.log('files before reload', await page.evaluate(() => FS.readdir('/data').map((f) => [f, f.startsWith('.') ? 0 : FS.stat('/data/' + f).size])));
    await page.reload({ waitUntil: 'load' });
    if (process.env.MILL_WEB_DEBUG) { await firstFrame(page); console.log('files after reload', await page.evaluate(() => FS.readdir('/data').map((f) => [f, f.startsWith('.') ? 0 : FS.stat('/data/' + f).size]))); }
    await firstFrame(page);
    const reloaded = await waitForMap(page);
    await sleep(1000);
    await shoot(page, '04-after-reload.png');
    check('a reload opens the map again without asking for consent', reloaded.scene === before.scene);
    check('a reload keeps the balance', reloaded.soft === soft, `${soft} before, ${reloaded.soft} after`);

    check('the page reports no errors', problems.length === 0, problems.join('; '));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  const files = ['index.html', 'game.js', 'game.wasm', 'game.data'];
  const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
  const raw = files.map((f) => statSync(join(site, f)).size);
  const gz = files.map((f) => sent.get(`/${f}`) || 0);
  console.log(`     download: ${files.map((f, i) => `${f} ${kb(gz[i])}`).join(', ')}`);
  console.log(`     download total ${kb(gz.reduce((a, b) => a + b, 0))} gzip (${kb(raw.reduce((a, b) => a + b, 0))} unpacked)`);
}

try {
  await main();
} catch (err) {
  check('the browser test ran to its end', false, err.message);
}
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
