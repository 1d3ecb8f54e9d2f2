// Plays the browser build as a player would, in headless Chromium driven through the DevTools protocol
// (over a pipe, so no port and no extra package): serves build-web/ with the server we ship
// (web/serve.py), checks that the data, the module and its script go out compressed to a client that
// takes gzip or brotli and plain to one that does not, and decode to the built files, opens the page,
// checks that the loading bar counted the data's own bytes and that Chromium got the compressed copies,
// waits for the start-up trace on the console to reach the main menu, takes a
// screenshot of the menu and checks that it is a picture drawn on a canvas of the size it is shown at
// (no scaling by the browser), connects a gamepad and presses its south
// button (Play), presses "-" (the development key that opens level 1-1) and expects the level's trace,
// holds D and expects Vozer to hear it, presses "9" (a desktop-only restart at 1280x720) and expects
// nothing to happen, and fails on any uncaught error.
//
//   node tests/web/PageCheck.mjs [page folder (build-web)] [output folder (build-web/check)]
//
// The console, Chromium's own log and the screenshots land in the output folder.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { DevToolsPipe } from './DevToolsPipe.mjs';

const pageFolder = path.resolve(process.argv[2] ?? 'build-web');
const outFolder = path.resolve(process.argv[3] ?? path.join(pageFolder, 'check'));
// Loading 80 MB of data and drawing with a software renderer on a busy machine takes its time.
const kStartSeconds = 120;
const kStepSeconds = 30;

fs.mkdirSync(outFolder, { recursive: true });
const consoleLines = [];
const uncaught = [];

function fail(message) {
  throw new Error(message);
}

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// --- the page's server: the one we ship (web/serve.py) -----------------------------------------------
const serverLog = [];

// Starts web/serve.py on a free port and resolves to the page's address once it listens.
function serve(folder) {
  const script = path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'web', 'serve.py');
  const server = spawn('python3', [script, folder, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  server.stderr.on('data', (chunk) => serverLog.push(...chunk.toString('utf8').split('\n').filter(Boolean)));
  return new Promise((resolve, reject) => {
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk.toString('utf8');
      const address = said.match(/at (http:\/\/\S+)\/glooptown\.html/);
      if (address) {
        resolve({ server, base: address[1] });
      }
    });
    server.on('exit', (code) => reject(new Error(`web/serve.py ended (${code}): ${serverLog.join('\n')}`)));
  });
}

// One GET of `name` with the given Accept-Encoding (none when undefined): status, headers and body.
function fetchRaw(base, name, accept) {
  return new Promise((resolve, reject) => {
    const headers = accept === undefined ? {} : { 'Accept-Encoding': accept };
    http.get(`${base}/${name}`, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks) }));
      response.on('error', reject);
    }).on('error', reject);
  });
}

// What the page downloads goes out as its precompressed copy when the browser takes the coding, and
// plain otherwise; either way it decodes to the very file the build wrote.
async function checkCompressedServing(base) {
  const served = [['glooptown.data', 'application/octet-stream'], ['glooptown.wasm', 'application/wasm'],
    ['glooptown.js', 'text/javascript; charset=utf-8']];
  // Accept-Encoding sent, and the coding that must come back (undefined: the plain file).
  const cases = [[undefined, undefined], ['gzip', 'gzip'], ['gzip, deflate, br, zstd', 'br'],
    ['br;q=0, gzip', 'gzip'], ['identity', undefined], ['*', 'br'], ['deflate', undefined]];
  const decoders = { gzip: zlib.gunzipSync, br: zlib.brotliDecompressSync };
  for (const [name, type] of served) {
    const original = fs.readFileSync(path.join(pageFolder, name));
    for (const [accept, coding] of cases) {
      const what = `${name} asked for with Accept-Encoding ${accept ?? '(none)'}`;
      const { status, headers, body } = await fetchRaw(base, name, accept);
      if (status !== 200) {
        fail(`${what}: status ${status}`);
      }
      if (headers['content-encoding'] !== coding) {
        fail(`${what}: Content-Encoding ${headers['content-encoding'] ?? '(none)'}, not ${coding ?? '(none)'}`);
      }
      if (headers['content-type'] !== type || Number(headers['content-length']) !== body.length ||
          !(headers.vary ?? '').includes('Accept-Encoding')) {
        fail(`${what}: headers ${JSON.stringify(headers)} for a body of ${body.length} bytes`);
      }
      const decoded = coding ? decoders[coding](body) : body;
      if (!decoded.equals(original)) {
        fail(`${what}: ${body.length} bytes that do not decode to the ${original.length} bytes of the file`);
      }
    }
    console.log(`${name}: ${original.length} bytes, served as ${(await fetchRaw(base, name, 'br')).body.length} ` +
      `with brotli, ${(await fetchRaw(base, name, 'gzip')).body.length} with gzip, plain without`);
  }
}

// --- the DevTools protocol over Chromium's pipe (messages end with a NUL byte) ---------------------
class Browser extends DevToolsPipe {
  constructor(userDataDir) {
    const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-pipe', `--user-data-dir=${userDataDir}`, '--window-size=1280,720',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions', '--mute-audio',
      '--disable-dev-shm-usage', '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) {
      args.unshift('--no-sandbox');
    }
    super('chromium', args, path.join(outFolder, 'chromium.log'));
  }
}

// --- the page ---------------------------------------------------------------------------------------
class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(outFolder, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    console.log(`screenshot: ${file}`);
    return file;
  }

  // Headless Chromium has no gamepads: this stands in for one the browser reports, a pad of the
  // standard mapping in the page's gamepad list, announced as the browser announces a pad.
  async connectGamepad() {
    await this.evaluate(`(() => {
      const pad = { id: 'Check Pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
        timestamp: performance.now(), axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      window.checkPad = pad;
      navigator.getGamepads = () => [pad];
      const connected = new Event('gamepadconnected');
      connected.gamepad = pad;
      window.dispatchEvent(connected);
    })()`);
  }

  async padButton(index, pressed) {
    await this.evaluate(`(() => {
      checkPad.buttons[${index}] = { pressed: ${pressed}, touched: ${pressed}, value: ${pressed ? 1 : 0} };
      checkPad.timestamp = performance.now();
    })()`);
  }

  async evaluate(expression) {
    const { result, exceptionDetails } =
      await this.send('Runtime.evaluate', { expression, returnByValue: true });
    if (exceptionDetails) {
      fail(`the check's own script failed in the page: ${exceptionDetails.text}`);
    }
    return result.value;
  }

  // A key as the browser delivers a player's: the DOM code names the key, as SDL reads it.
  async key(type, key, code, keyCode) {
    await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode,
      nativeVirtualKeyCode: keyCode, text: type === 'keyDown' ? key : undefined });
  }

  async press(key, code, keyCode, holdMilliseconds = 100) {
    await this.key('keyDown', key, code, keyCode);
    await sleep(holdMilliseconds);
    await this.key('keyUp', key, code, keyCode);
  }
}

function consoleText() {
  return consoleLines.join('\n');
}

async function waitForTrace(text, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  while (!consoleText().includes(text)) {
    if (uncaught.length > 0) {
      fail(`the page threw while waiting for ${what}: ${uncaught[0]}`);
    }
    if (Date.now() > deadline) {
      fail(`no "${text}" on the console within ${seconds} s (${what})`);
    }
    await sleep(100);
  }
}

// --- the picture --------------------------------------------------------------------------------------
// Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium writes) into RGBA bytes.
function decodePng(file) {
  const bytes = fs.readFileSync(file);
  let offset = 8;
  let width = 0;
  let height = 0;
  let channels = 0;
  const compressed = [];
  while (offset < bytes.length) {
    const length = bytes.readUInt32BE(offset);
    const type = bytes.toString('latin1', offset + 4, offset + 8);
    const body = bytes.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colourType, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colourType] ?? 0;
      if (depth !== 8 || channels === 0 || interlace !== 0) {
        fail(`${file}: not an 8-bit RGB(A) PNG`);
      }
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const estimate = left + up - upLeft;
        const [a, b, c] = [Math.abs(estimate - left), Math.abs(estimate - up), Math.abs(estimate - upLeft)];
        predictor = a <= b && a <= c ? left : b <= c ? up : upLeft;
      }
      rows[y * stride + x] = (line[x] + predictor) & 0xff;
    }
  }
  return { width, height, channels, rows };
}

// A drawn screen: many colours, none covering most of it, and light somewhere (not a black canvas).
function checkPicture(file, what) {
  const { width, height, channels, rows } = decodePng(file);
  const counts = new Map();
  let brightest = 0;
  for (let i = 0; i < width * height; ++i) {
    const [r, g, b] = rows.subarray(i * channels, i * channels + 3);
    const colour = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
    counts.set(colour, (counts.get(colour) ?? 0) + 1);
    brightest = Math.max(brightest, r + g + b);
  }
  const commonest = Math.max(...counts.values()) / (width * height);
  const summary = `${width}x${height}, ${counts.size} colours, the commonest on ${Math.round(100 * commonest)}%`;
  if (counts.size < 64 || commonest > 0.6 || brightest < 200) {
    fail(`the ${what} screenshot looks blank (${summary}): ${file}`);
  }
  console.log(`${what}: ${summary}`);
}

// --- the check ------------------------------------------------------------------------------------------
// The loading line's texts as the page shows them, kept from before the page's own script runs.
const kRecordStatus = `(() => {
  window.statusSeen = [];
  new MutationObserver(() => {
    const line = document.getElementById('status');
    if (line && window.statusSeen.at(-1) !== line.textContent) {
      window.statusSeen.push(line.textContent);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
})()`;

// Chromium counts the data as the game holds it, decoded, against the package's own size, even though
// the data came compressed; and Chromium, which takes brotli, was sent the brotli copies.
async function checkLoading(page) {
  const { result } = await page.send('Runtime.evaluate', { expression: 'JSON.stringify(window.statusSeen)' });
  const seen = JSON.parse(result.value ?? '[]');
  const total = (fs.statSync(path.join(pageFolder, 'glooptown.data')).size / 1048576).toFixed(1);
  const counts = seen.map((text) => text.match(/([\d.]+) of ([\d.]+) MB$/)).filter(Boolean);
  if (counts.length === 0) {
    fail(`the loading line never counted megabytes: ${JSON.stringify(seen)}`);
  }
  for (const [text, done, of] of counts) {
    if (of !== total || Number(done) > Number(of)) {
      fail(`the loading line said "${text}" for ${total} MB of data`);
    }
  }
  console.log(`loading bar: ${counts.length} steps up to "${counts.at(-1)[0]}"`);
  for (const name of ['glooptown.data', 'glooptown.wasm', 'glooptown.js']) {
    if (!serverLog.some((line) => line.includes(`"GET /${name}" 200 br `))) {
      fail(`Chromium was not sent ${name} compressed with brotli: ${serverLog.join('\n')}`);
    }
  }
}

async function check(page, url) {
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: kRecordStatus });
  await page.send('Page.navigate', { url });
  const startUp = ['Engine Init', 'INIT FACTORY TRACE', 'INIT LEVEL TRACE', 'Init Input Trace',
    'GameObject Trace Init', 'Component Trace Init', 'Game State Trace Init',
    '[GSM SETSTATE] Setting state to: GS_MainMenu'];
  await waitForTrace(startUp.at(-1), kStartSeconds, 'the main menu');
  let from = 0;
  for (const line of startUp) {
    const at = consoleText().indexOf(line, from);
    if (at < 0) {
      fail(`the start-up trace lacks "${line}" in its place`);
    }
    from = at + line.length;
  }
  await checkLoading(page);
  // The menu fades in its "please" glow; give it a moment.
  await sleep(2000);
  checkPicture(await page.screenshot('1-main-menu'), 'main menu');
  // The game starts fullscreen: its canvas holds as many pixels as the page shows it at, so the picture
  // is drawn at that size and never scaled again by the browser.
  const sizes = await page.evaluate(`(() => { const c = document.getElementById('canvas');
    const shown = c.getBoundingClientRect(); const ratio = window.devicePixelRatio || 1;
    return [c.width, c.height, Math.round(shown.width * ratio), Math.round(shown.height * ratio)].join(' ');
    })()`);
  const [canvasWidth, canvasHeight, shownWidth, shownHeight] = sizes.split(' ').map(Number);
  if (Math.abs(canvasWidth - shownWidth) > 1 || Math.abs(canvasHeight - shownHeight) > 1) {
    fail(`the fullscreen canvas is ${canvasWidth}x${canvasHeight} but shown at ${shownWidth}x${shownHeight}`);
  }

  // The south button presses the focused menu button, Play.
  await page.connectGamepad();
  await waitForTrace('GAMEPAD: [Standard Gamepad] plays', kStepSeconds, 'the gamepad');
  // The browser's pads are read once a frame, so the button stays down for several frames.
  await page.padButton(0, true);
  await sleep(500);
  await page.padButton(0, false);
  await waitForTrace('[GSM SETSTATE] Setting state to: GS_LevelSelect', kStepSeconds, 'the pad pressing Play');

  await page.press('-', 'Minus', 189);
  await waitForTrace('[GSM SETSTATE] Setting state to: GS_Lvl01-01_V2', kStepSeconds, 'the "-" key');
  // Most trace lines run on until a later line break; this one ends the level's loading.
  await waitForTrace('FINISHED LOADING LEVEL : [Lvl01-01_V2]', kStepSeconds, 'level 1-1 loading');
  await sleep(1000);
  await page.press('d', 'KeyD', 68, 600);
  await waitForTrace('Key Registered :  [RIGHT] <PRESSED>', kStepSeconds, 'Vozer walking right');
  await sleep(500);
  checkPicture(await page.screenshot('2-level-1-1'), 'level 1-1');

  const before = consoleLines.length;
  await page.press('9', 'Digit9', 57);
  await sleep(1500);
  const after = consoleLines.slice(before).join('\n');
  if (after.includes('SDL Shutdown') || after.includes('Texture Skipped')) {
    fail('the desktop-only restart key "9" restarted the graphics in the page');
  }
  if (uncaught.length > 0) {
    fail(`the page threw: ${uncaught.join('\n')}`);
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageFolder, 'glooptown.html'))) {
    fail(`no page at ${pageFolder}/glooptown.html (bash scripts/web.sh builds it)`);
  }
  const { server, base } = await serve(pageFolder);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'glooptown-chromium-'));
  const browser = new Browser(userDataDir);
  try {
    const { targetInfos } = await browser.send('Target.getTargets');
    const target = targetInfos.find((info) => info.type === 'page') ?? fail('Chromium opened no page');
    const { sessionId } = await browser.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId) {
        return;
      }
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
        consoleLines.push(text);
      } else if (message.method === 'Runtime.exceptionThrown') {
        const details = message.params.exceptionDetails;
        uncaught.push(details.exception?.description ?? details.text);
      }
    });
    const page = new Page(browser, sessionId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    // A 1280 x 720 page, whatever room the headless window leaves for its pretended toolbars.
    await page.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 720, deviceScaleFactor: 1,
      mobile: false });
    // "?trace" asks the page to pass the game's trace to the console, where this check reads it.
    await checkCompressedServing(base);
    await check(page, `${base}/glooptown.html?trace`);
  } finally {
    fs.writeFileSync(path.join(outFolder, 'console.txt'), consoleText() + '\n');
    if (uncaught.length > 0) {
      fs.writeFileSync(path.join(outFolder, 'uncaught.txt'), uncaught.join('\n') + '\n');
    }
    await browser.close();
    server.kill();
    fs.writeFileSync(path.join(outFolder, 'server.log'), serverLog.join('\n') + '\n');
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
  console.log('1 passed, 0 failed: the page was served compressed, counted its data, started the game, showed its ' +
    'menu, took a pad and keys, and threw nothing');
}

main().catch((error) => {
  console.log(`FAILED: ${error.message} (see ${outFolder})`);
  process.exit(1);
});
