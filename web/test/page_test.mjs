// The web build in a real browser: headless Chromium (Debian's, found on PATH or in
// RR_CHROMIUM) driven by playwright-core, against the page served from a folder on localhost.
// Usage: node web/test/page_test.mjs SITE_DIR [SCREENSHOT.png]
//
// It checks what a player sees: the title screen drawn (its colours in the middle 9:16 of a
// landscape tab, and the world going on sideways instead of black bars), a click on PLAY and a
// drag that throws (the game's own trace of the shot, read from the page's file system), sound
// running after that first tap, a won level still won after a reload (IndexedDB), and no
// console error on the way. It prints the budgets: the compressed download and the time to the
// first frame.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { decodePng } from './png.mjs';

const site = resolve(process.argv[2] || 'build/web/site');
const screenshotPath = process.argv[3] || '';
const results = { passed: 0, failed: 0 };

function check(ok, what) {
  if (ok) {
    results.passed++;
    console.log(`ok: ${what}`);
  } else {
    results.failed++;
    console.log(`FAILED: ${what}`);
  }
  return ok;
}

function findChromium() {
  if (process.env.RR_CHROMIUM) return process.env.RR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (set RR_CHROMIUM to the browser to test with)');
}

// A static server for the folder, on a free port of the loopback address.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
  const file = join(site, name);
  if (!file.startsWith(site) || !readdirSync(site).includes(name)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
  response.end(readFileSync(file));
});
await new Promise((done) => server.listen(0, '127.0.0.1', done));
const origin = `http://127.0.0.1:${server.address().port}`;

// The download: every file of the page, as a server compressing with gzip would send it.
let raw = 0;
let packed = 0;
for (const name of readdirSync(site)) {
  const bytes = readFileSync(join(site, name));
  raw += statSync(join(site, name)).size;
  packed += gzipSync(bytes, { level: 9 }).length;
}

const profile = mkdtempSync(join(tmpdir(), 'rr-web-test-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: findChromium(),
  headless: true,
  viewport: { width: 960, height: 600 },
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-quic'],
});
const page = context.pages()[0] || await context.newPage();
const consoleLines = [];
const problems = [];
page.on('console', (m) => {
  consoleLines.push(m.text());
  if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
});
page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));

async function waitForLine(pattern, seconds, from = 0) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const i = consoleLines.findIndex((line, n) => n >= from && pattern.test(line));
    if (i >= 0) return i;
    if (Date.now() > end || problems.length) return -1;
    await page.waitForTimeout(50);
  }
}

// The middle 9:16 of the tab, in page pixels: where the title's panels sit, a wider tab showing
// more world on either side.
function viewRect(size) {
  const height = Math.min(size.height, (size.width * 16) / 9);
  const width = (height * 9) / 16;
  return { x: (size.width - width) / 2, y: (size.height - height) / 2, width, height };
}
function at(view, fx, fy) {
  return { x: view.x + fx * view.width, y: view.y + fy * view.height };
}

const dataFolder = '/home/web_user/.local/share/roperumble';
async function storedSettings() {
  return page.evaluate((folder) => {
    try {
      return JSON.parse(window.Module.FS.readFile(`${folder}/settings.json`, { encoding: 'utf8' }));
    } catch {
      return null;
    }
  }, dataFolder);
}

try {
  // --- first visit: the title screen, within a few seconds ----------------------------------
  const started = Date.now();
  await page.goto(`${origin}/?args=--trace /tmp/trace.jsonl`);
  const firstFrame = await waitForLine(/^play: view /, 20);
  const firstFrameMs = Date.now() - started;
  check(firstFrame >= 0, `the first frame is drawn (${firstFrameMs} ms after the page was asked for)`);
  await page.waitForTimeout(500);  // the title's buttons finish coming in

  const size = page.viewportSize();
  const view = viewRect(size);
  const shot = decodePng(await page.screenshot());
  const pixel = (x, y) => {
    const i = (Math.round(y) * shot.width + Math.round(x)) * 4;
    return [shot.data[i], shot.data[i + 1], shot.data[i + 2]];
  };
  // The title's colours: the orange PLAY button and the wooden sign in the middle, and the world
  // drawn on either side of it (a wide screen shows more of it, not black bars).
  let orange = 0;
  let wood = 0;
  let inside = 0;
  const colours = new Set();
  for (let y = view.y + 2; y < view.y + view.height - 2; y += 3) {
    for (let x = view.x + 2; x < view.x + view.width - 2; x += 3) {
      const [r, g, b] = pixel(x, y);
      inside++;
      colours.add((r >> 4) * 256 + (g >> 4) * 16 + (b >> 4));
      if (r > 220 && g > 140 && g < 200 && b < 90) orange++;
      if (r > 150 && r < 230 && g > 90 && g < 160 && b > 40 && b < 110 && r - b > 80) wood++;
    }
  }
  const bar = pixel(view.x / 2, size.height / 2);
  check(orange > inside * 0.01 && wood > inside * 0.02 && colours.size > 40,
        `the title screen is drawn: ${(orange * 100 / inside).toFixed(1)} % orange button, ` +
        `${(wood * 100 / inside).toFixed(1)} % wooden sign, ${colours.size} colours`);
  check(!bar.every((c) => c < 16), `a landscape tab is filled, with no black bars (${bar})`);

  const audioState = () => page.evaluate(() => {
    const context = window.Module.SDL2 && window.Module.SDL2.audioContext;
    return context ? context.state : 'no audio context';
  });
  const soundBefore = await audioState();

  // The full-screen button takes the whole page to full screen and back.
  await page.click('#fullscreen');
  const full = await page.waitForFunction(() => document.fullscreenElement === document.documentElement,
                                          null, { timeout: 3000 }).then(() => true, () => false);
  await page.click('#fullscreen');
  const back = await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 3000 })
    .then(() => true, () => false);
  check(full && back, 'the full-screen button goes full screen and back');
  await page.waitForTimeout(300);

  // --- PLAY, FIGHT, and a throw by dragging -------------------------------------------------
  const play = at(view, 0.5, 0.44);
  await page.mouse.click(play.x, play.y);
  check(await waitForLine(/^play: level \d+ ready/, 15) >= 0, 'a click on PLAY builds the level');
  const sound = await audioState();
  // Headless Chromium lets pages play sound before any gesture (its state before the tap is
  // printed); a browser that holds it gets it resumed at the first tap or key by SDL.
  check(sound === 'running', `sound runs after the first tap (${soundBefore} before it, ${sound} after)`);
  await page.waitForTimeout(300);
  await page.keyboard.press('Space');  // the FIGHT button, as the keys press it
  check(await waitForLine(/^play: player's turn/, 30) >= 0, 'Space presses FIGHT: the player\'s turn comes');
  const from = at(view, 0.5, 0.55);
  const to = at(view, 0.3, 0.7);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 12; i++) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(100);
  await page.mouse.up();
  check(await waitForLine(/^play: player shot, force /, 5) >= 0, 'a drag and release throws');
  await page.waitForTimeout(700);
  const trace = await page.evaluate(() => {
    try {
      return window.Module.FS.readFile('/tmp/trace.jsonl', { encoding: 'utf8' });
    } catch {
      return '';
    }
  });
  const shots = trace.split('\n').filter((l) => l).map((l) => JSON.parse(l))
    .filter((e) => e.ev === 'shot' && e.side === 'Player');
  check(shots.length === 1, `the event trace holds the player's shot (${JSON.stringify(shots[0] || {})})`);
  if (screenshotPath) await page.screenshot({ path: screenshotPath });

  // --- a won level survives a reload --------------------------------------------------------
  // The autoplay bot plays level 1 through the page's own input until it is won and the next
  // level is built; then the page is loaded again, from IndexedDB alone.
  await page.goto(`${origin}/?args=--autoplay --level 1 --mute`);
  const from2 = consoleLines.length;
  const next = await waitForLine(/^play: level 2 ready/, 240, from2);
  check(next >= 0, 'the autoplay bot wins level 1 in the page');
  const saves = await page.evaluate(() => window.Module.saves);
  await page.waitForFunction((n) => window.Module.saves > n, saves, { timeout: 10000 }).catch(() => {});
  const before = await storedSettings();
  await page.goto(`${origin}/`);
  check(await waitForLine(/^play: view /, 20, consoleLines.length) >= 0, 'the page loads again');
  const after = await storedSettings();
  check(after && after.g_l === 2 && after.g_l_result_1 !== undefined &&
        JSON.stringify(after.g_l_result_1) === JSON.stringify(before && before.g_l_result_1),
        `the won level is kept across the reload (${JSON.stringify(after)})`);

  // --- replays across builds ----------------------------------------------------------------
  // The same matches in the page and on the desktop (RR_NATIVE_PROGRAM, when given): the same
  // final digest would let replays cross builds; another one must make the browser refuse a
  // desktop recording in one line.
  const simArgs = ['sim', '--autoplay', '--matches', '5', '--seed', '1', '--digest'];
  let from3 = consoleLines.length;
  await page.goto(`${origin}/?run=${encodeURIComponent(simArgs.join(' '))}`);
  const digestLine = await waitForLine(/^digest: /, 120, from3);
  check(digestLine >= 0, 'the page runs the headless simulation');
  const webDigest = digestLine >= 0 ? consoleLines[digestLine].slice(8) : '';
  const native = process.env.RR_NATIVE_PROGRAM;
  if (native && webDigest) {
    const scratch = mkdtempSync(join(tmpdir(), 'rr-web-replay-'));
    const run = (args) => execFileSync(native, args.concat(['--data-dir', scratch]),
                                      { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    const desktopDigest = (run(simArgs).match(/^digest: (\w+)/m) || [])[1];
    const replayFile = join(scratch, 'desktop.replay');
    run(['sim', '--autoplay', '--matches', '1', '--seed', '1', '--max-seconds', '5', '--record', replayFile]);
    const recording = readFileSync(replayFile, 'utf8');
    rmSync(scratch, { recursive: true, force: true });
    from3 = consoleLines.length;
    const code = await page.evaluate((text) => {
      window.Module.FS.writeFile('/tmp/desktop.replay', text);
      return window.Module.callMain(['replay', '/tmp/desktop.replay', '--headless', '--assets', '/assets']);
    }, recording);
    const refusal = consoleLines.slice(from3).find((l) => l.startsWith('replay: '));
    console.log(`replay across builds: 5 matches of seed 1 end at digest ${webDigest} in the page, ` +
                `${desktopDigest} on the desktop (${webDigest === desktopDigest ? 'the same' : 'different'})`);
    if (webDigest === desktopDigest) {
      check(code === 0, `the builds agree: the page plays the desktop's replay (exit ${code})`);
    } else {
      check(code === 2 && /recorded on the x86_64-glibc build and this is the wasm32-musl build/.test(refusal || ''),
            `the page refuses the desktop's replay in one line (exit ${code}: ${refusal})`);
    }
  }

  await page.waitForTimeout(500);
  check(problems.length === 0, `no console error (${problems.join('; ') || 'none'})`);

  // --- a browser without WebGL 2 is told so -------------------------------------------------
  const plain = await chromium.launch({ executablePath: findChromium(), headless: true,
                                        args: ['--disable-webgl', '--disable-background-networking'] });
  const bare = await plain.newPage();
  await bare.goto(`${origin}/`);
  const said = await bare.textContent('#message-text');
  const started2 = await bare.evaluate(() => typeof window.Module);
  await plain.close();
  check(/needs WebGL 2/.test(said) && started2 === 'undefined',
        `without WebGL 2 the page says so and starts nothing ("${said.slice(0, 60)}...")`);

  console.log(`web budget: download ${(packed / 1024).toFixed(0)} KiB compressed (gzip -9), ` +
              `${(raw / 1024).toFixed(0)} KiB as files`);
  console.log(`web budget: first frame ${firstFrameMs} ms after the page was asked for (headless Chromium, SwiftShader)`);
} catch (error) {
  check(false, `the test ran to its end (${error.message})`);
  for (const line of consoleLines.slice(-20)) console.log(`  console: ${line}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`web: ${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed === 0 ? 0 : 1);
