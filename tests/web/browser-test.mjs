// Plays the browser build (build-web/, made by scripts/web.sh) in Debian's Chromium, driven by
// playwright-core, from a server on the loopback address:
//   node tests/web/browser-test.mjs [BUILD_DIR]          the checks
//   node tests/web/browser-test.mjs --bench [BUILD_DIR]  the frame time of 600 autoplayed frames
// The browser is $RINGSHOT_CHROMIUM, else `chromium` on PATH. The game is read through the page hooks the
// web build exports (summary, controls, aim); input goes in as a person's: mouse clicks, touch taps, keys.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const bench = args[0] === '--bench';
const buildDir = path.resolve(args.filter((a) => !a.startsWith('--'))[0] || path.join(here, '..', '..', 'build-web'));

// --- a loopback server for the build folder --------------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

function chromiumPath() {
  if (process.env.RINGSHOT_CHROMIUM) return process.env.RINGSHOT_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (apt-get install chromium, or set RINGSHOT_CHROMIUM)');
  }
}

// --- reading a screenshot: a small PNG decoder (8-bit RGB/RGBA, not interlaced, as Chromium writes) -------
function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 4;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
      if (body[8] !== 8 || !channels || body[12] !== 0) throw new Error('unexpected PNG format');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, pixel: (x, y) => [...out.subarray((y * width + x) * 4, (y * width + x) * 4 + 3)] };
}

// Shares of a region's pixels by kind of colour: the home screen is a dark night sky with a golden title
// above an orange play button.
function colourShares(png, x0, y0, x1, y1) {
  const counts = { sky: 0, gold: 0, bright: 0, all: 0 };
  for (let y = Math.floor(y0 * png.height); y < Math.floor(y1 * png.height); y += 2)
    for (let x = Math.floor(x0 * png.width); x < Math.floor(x1 * png.width); x += 2) {
      const [r, g, b] = png.pixel(x, y);
      counts.all++;
      if (r < 60 && g < 60 && b < 90 && b >= r) counts.sky++;
      if (r > 170 && g > 90 && b < 110 && r > b + 80) counts.gold++;
      if (r + g + b > 500) counts.bright++;
    }
  return { sky: counts.sky / counts.all, gold: counts.gold / counts.all, bright: counts.bright / counts.all };
}

// --- talking to the game -----------------------------------------------------------------------------------
const hook = (page, name, ...a) =>
  page.evaluate(([n, a]) => JSON.parse(Module.UTF8ToString(Module['_ringshot_' + n](...a))), [name, a]);
const summary = (page) => hook(page, 'summary');
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

async function until(what, test, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(100);
  }
}

let lastPage = null;
async function open(context, url) {
  const page = await context.newPage();
  lastPage = page;
  page.logs = [];
  page.on('console', (m) => page.logs.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => page.logs.push({ type: 'pageerror', text: String(e) }));
  await page.goto(url);
  await until('the game to start', () => page.evaluate(() => !!(window.Module && Module._ringshot_summary && Module.calledRun)), 30);
  await until('the first frames', async () => (await summary(page)).frames > 5);
  return page;
}

// Presses the control the game offers first on the screen in front (once its screen has come in).
async function press(page, tap, name) {
  const control = await until('a control' + (name ? ' ' + name : ''), async () => {
    const list = await hook(page, 'controls');
    return list.find((c) => c.settled && (name ? c.name === name : c.name !== 'link'));
  });
  await tap(control.x, control.y);
  return control.name;
}

// Taps the throw area whenever the game says a throw would break a piece, `count` times; returns the taps.
async function throwHits(page, tap, count, seconds = 60) {
  const box = await page.evaluate(() => [innerWidth, innerHeight]);
  let taps = 0;
  const end = Date.now() + seconds * 1000;
  while (taps < count && Date.now() < end) {
    const aim = await hook(page, 'aim', 0.05);
    if (!aim.hits) {
      await sleep(10);
      continue;
    }
    await tap(box[0] / 2, box[1] * 0.8);
    taps++;
    // The next bubble needs a moment to load.
    await sleep(300);
  }
  return taps;
}

// The figures once `taps` throws since `before` have met something (a rainbow on the way may take one).
async function landed(page, before, taps) {
  await until('the throws to land', async () => {
    const s = await summary(page);
    return s.hits + s.misses - before.hits - before.misses >= taps;
  }, 3).catch(() => {});
  return summary(page);
}

// Plays on from the gameplay screen until the level is won and the next one is entered.
async function winLevel(page, tap) {
  const end = Date.now() + 150 * 1000;
  while (Date.now() < end) {
    const s = await summary(page);
    if (s.state === 'LEVEL_COMPLETED_STATE') {
      await press(page, tap);
      await until('the next level', async () => (await summary(page)).state === 'PLAYING_STATE');
      return;
    }
    if (s.state !== 'PLAYING_STATE') await press(page, tap).catch(() => {});
    else await throwHits(page, tap, 1, 5);
  }
  throw new Error('the level was not won in time');
}

const idle = (page) => until('the storage to settle', () => page.evaluate(() => Module.ringshotStorage.idle()), 10);

// --- the checks ----------------------------------------------------------------------------------------------
const checks = [];
const check = (name, fn) => checks.push({ name, fn });

check('desktop: the page loads, shows home, plays with the mouse and keeps the highest level on reload', async (browser, url) => {
  const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
  // Addresses outside this machine get a page of ours: nothing goes out.
  await context.route((u) => u.hostname !== '127.0.0.1', (route) => route.fulfill({ contentType: 'text/html', body: 'elsewhere' }));
  const page = await open(context, url);
  const mouse = (x, y) => page.mouse.click(x, y);
  // A phone's browser holds a page's sound until the first gesture. Headless Chromium never does, so the
  // test holds it itself, as such a browser would, and the first tap must let it go.
  const audioBefore = await page.evaluate(async () => {
    await Module.SDL2.audioContext.suspend();
    return Module.SDL2.audioContext.state;
  });
  // The first start asks for consent before home; its privacy link opens in a new tab.
  const link = await until('the privacy link', async () => (await hook(page, 'controls')).find((c) => c.name === 'link'));
  const [tab] = await Promise.all([context.waitForEvent('page', { timeout: 5000 }), mouse(link.x, link.y)]);
  await tab.waitForLoadState('domcontentloaded');
  const opened = tab.url();
  await tab.close();
  if (opened !== link.href) throw new Error(`the link opened ${opened}, not ${link.href}`);
  await press(page, mouse);
  await until('home with nothing over it', async () => (await hook(page, 'controls')).some((c) => c.name === 'PLAY' && c.settled));
  const audioAfter = await page.evaluate(async () => {
    const context = Module.SDL2.audioContext, from = context.currentTime;
    await new Promise((ok) => setTimeout(ok, 300));
    return context.currentTime > from ? context.state : 'stopped';
  });
  if (audioBefore !== 'suspended' || audioAfter !== 'running')
    throw new Error(`sound did not wait for the first tap (${audioBefore} → ${audioAfter})`);
  const home = decodePng(await page.screenshot());
  const whole = colourShares(home, 0, 0, 1, 1), title = colourShares(home, 0.05, 0.08, 0.95, 0.25);
  if (whole.sky < 0.4 || title.gold < 0.03) throw new Error('the page does not look like home: ' + JSON.stringify({ whole, title }));

  await press(page, mouse, 'PLAY');
  await until('a level', async () => (await summary(page)).marker === 'screen:GAMEPLAY_SCREEN');
  const before = await summary(page);
  const taps = await throwHits(page, mouse, 4);
  const after = await landed(page, before, taps);
  if (after.throws - before.throws !== taps) throw new Error(`${taps} clicks threw ${after.throws - before.throws} bubbles`);
  if (!(after.score > before.score)) throw new Error('the throws did not change the score');

  // Escape is the back key: in play it opens a window over the game, and closes it again.
  await page.keyboard.press('Escape');
  const asked = await until('the back window', async () => {
    const s = await summary(page);
    return s.marker !== 'screen:GAMEPLAY_SCREEN' && s.marker;
  }, 5);
  await sleep(800);
  await page.keyboard.press('Escape');
  await until('play again', async () => (await summary(page)).marker === 'screen:GAMEPLAY_SCREEN', 10);
  // The phone's back gesture is a step back in the page's history: the game hears its back key, and the
  // page stays.
  await page.evaluate(() => history.back());
  await until('the back window from the history', async () => (await summary(page)).marker === asked, 5);
  if (!page.url().endsWith('ringshot.html')) throw new Error('going back left the page: ' + page.url());
  await sleep(800);
  await page.keyboard.press('Escape');
  await until('play once more', async () => (await summary(page)).marker === 'screen:GAMEPLAY_SCREEN', 10);

  await winLevel(page, mouse);
  const won = await summary(page);
  if (won.highest_level < 2) throw new Error('winning a level did not raise the highest level: ' + JSON.stringify(won));
  await idle(page);
  await page.reload();
  await until('the game to start again', () => page.evaluate(() => !!(window.Module && Module._ringshot_summary && Module.calledRun)), 30);
  await until('the first frames', async () => (await summary(page)).frames > 5);
  const reloaded = await summary(page);
  if (reloaded.highest_level !== won.highest_level) throw new Error(`after a reload the highest level is ${reloaded.highest_level}, not ${won.highest_level}`);
  const errors = page.logs.filter((l) => l.type === 'pageerror');
  if (errors.length) throw new Error('page errors: ' + errors.map((e) => e.text).join('; '));
  await context.close();
  return `the link opened ${opened} in a new tab, ${taps} throws +${after.score - before.score} points, Escape and the history's back opened ${asked}, highest level ${reloaded.highest_level} after the reload`;
});

check('phone: a touch viewport fills the screen, plays by touch (one throw per tap) and follows rotation', async (browser, url) => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await open(context, url);
  const touch = (x, y) => page.touchscreen.tap(x, y);
  const fill = await page.evaluate(() => ({ css: [canvas.clientWidth, canvas.clientHeight], px: [canvas.width, canvas.height], view: [innerWidth, innerHeight] }));
  if (fill.css[0] !== fill.view[0] || fill.css[1] !== fill.view[1] || fill.px[0] !== fill.view[0] * 3)
    throw new Error('the canvas does not fill the phone screen at its pixels: ' + JSON.stringify(fill));
  await press(page, touch);
  await press(page, touch, 'PLAY');
  await until('a level', async () => (await summary(page)).marker === 'screen:GAMEPLAY_SCREEN');
  const before = await summary(page);
  const taps = await throwHits(page, touch, 3);
  const after = await landed(page, before, taps);
  if (after.throws - before.throws !== taps) throw new Error(`${taps} touch taps threw ${after.throws - before.throws} bubbles`);
  if (!(after.score > before.score)) throw new Error('the touch throws did not change the score');
  const still = await page.evaluate(() => ({ scroll: [scrollX, scrollY], scale: visualViewport.scale }));
  if (still.scroll[0] || still.scroll[1] || still.scale !== 1) throw new Error('taps moved the page: ' + JSON.stringify(still));
  // Turned to landscape and back: the canvas follows, the game goes on.
  await page.setViewportSize({ width: 844, height: 390 });
  await until('the canvas to follow the rotation', () => page.evaluate(() => canvas.width === 844 * 3 && canvas.height === 390 * 3), 5);
  const turned = (await summary(page)).frames;
  await until('frames after the rotation', async () => (await summary(page)).frames > turned + 30, 5);
  await page.setViewportSize({ width: 390, height: 844 });
  await until('the canvas to follow back', () => page.evaluate(() => canvas.width === 390 * 3), 5);
  await context.close();
  return `${taps} taps, ${taps} throws, +${after.score - before.score} points`;
});

check('a page hidden in the background is heard at once: the game schedules its reminders with no frame to come', async (browser, url) => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  const page = await open(context, url);
  await press(page, (x, y) => page.mouse.click(x, y));
  const count = () => page.logs.filter((l) => l.text.includes('[Notifications] Scheduled')).length;
  const before = count();
  // A hidden page gets no animation frames: stop them first, as the browser would.
  await page.evaluate(() => { window.requestAnimationFrame = () => 0; });
  await sleep(300);
  const stopped = (await summary(page)).frames;
  await sleep(300);
  if ((await summary(page)).frames !== stopped) throw new Error('the frames did not stop');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange', { bubbles: true }));  // as the browser's does
    window.dispatchEvent(new FocusEvent('blur'));
  });
  // No animation frame runs for a hidden page; the lines must come from the page's own call.
  await until('the reminders', async () => count() > before, 3);
  // The few frames the page ran for it, and no more.
  const heard = (await summary(page)).frames;
  if (heard > stopped + 6) throw new Error(`${heard - stopped} frames ran while hidden`);
  await context.close();
});

check('a browser that keeps no storage warns once and plays on', async (browser, url) => {
  const context = await browser.newContext({ viewport: { width: 360, height: 640 } });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get: () => undefined });
  });
  const page = await open(context, url);
  const mouse = (x, y) => page.mouse.click(x, y);
  await press(page, mouse);
  await press(page, mouse, 'PLAY');
  await until('a level', async () => (await summary(page)).marker === 'screen:GAMEPLAY_SCREEN');
  const warnings = page.logs.filter((l) => l.text.includes('keeps no saved data'));
  if (warnings.length !== 1) throw new Error(`${warnings.length} storage warnings`);
  await context.close();
});

check('a browser without WebAssembly, or that cannot draw on a canvas, gets a plain message', async (browser, url) => {
  const cases = [
    ['WebAssembly', () => { delete window.WebAssembly; }],
    ['canvas', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
  ];
  for (const [word, breakIt] of cases) {
    const context = await browser.newContext();
    await context.addInitScript(breakIt);
    const page = await context.newPage();
    await page.goto(url);
    const message = page.locator('#message');
    const text = await message.innerText();
    if (!text.includes(word) || !(await message.isVisible())) throw new Error(`no message naming ${word}: ${text}`);
    await context.close();
  }
});

// --- running -------------------------------------------------------------------------------------------------
const server = await serve(buildDir);
const url = `http://127.0.0.1:${server.address().port}/ringshot.html`;
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  // Nothing of the browser's own goes out: this machine's network is closed.
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--enable-unsafe-swiftshader', '--use-angle=swiftshader'],
});
let failed = 0;
try {
  if (bench) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await open(context, url + '?autoplay=1&seed=1');
    await until('600 frames', async () => (await summary(page)).frames >= 606, 60);
    const t = await hook(page, 'frame_times');
    const sizes = Object.fromEntries(['ringshot.wasm', 'ringshot.js', 'ringshot.data', 'ringshot.html'].map((f) => {
      const bytes = fs.readFileSync(path.join(buildDir, f));
      return [f, { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length }];
    }));
    console.log(JSON.stringify({ frame_ms: t, sizes }));
  } else {
    for (const c of checks) {
      const start = Date.now();
      try {
        const note = await c.fn(browser, url);
        console.log(`ok - ${c.name} (${((Date.now() - start) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
      } catch (e) {
        failed++;
        console.log(`not ok - ${c.name}: ${e.message}`);
        if (process.env.RINGSHOT_BROWSER_LOGS) for (const l of lastPage ? lastPage.logs : []) console.log(`  ${l.type}: ${l.text}`);
      }
    }
    console.log(`browser: ${checks.length - failed} passed, ${failed} failed`);
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
