// What a frame of the browser build costs in processor time against the floor in the same browser: a
// page drawing one opaque full-screen RGBA8 layer with WebGL 2 (nearest filtering, no blending) at every
// animation frame. The game's page (build-web/glooptown.html) and the floor page run side by side, each
// in its own headless Chromium (SwiftShader, as a browser without a usable GPU draws) pinned to its own
// cores, at 1920 x 1080. Over the same seconds on the main menu and then on level 1-1, the processor time
// of all of each browser's processes is read from /proc and divided by the animation frames the page
// drew. Prints the milliseconds a frame for both and the game's cost as a multiple of the floor's. A
// benchmark, not a test: it passes or fails nothing.
//
//   node tests/bench/framecost/WebFrameCost.mjs [page folder (build-web)] [seconds a scene (10)]
//       [game cores (11-14)] [floor cores (7-10)] [output folder (PAGE/framecost)]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import { DevToolsPipe } from '../../web/DevToolsPipe.mjs';

const pageFolder = path.resolve(process.argv[2] ?? 'build-web');
const seconds = Number(process.argv[3] ?? 10);
const gameCores = process.argv[4] ?? '11-14';
const floorCores = process.argv[5] ?? '7-10';
const outFolder = path.resolve(process.argv[6] ?? path.join(pageFolder, 'framecost'));
const kWidth = 1920;
const kHeight = 1080;
const kStartSeconds = 180;
const kSettleSeconds = 2;
const kTicksPerSecond = 100;

fs.mkdirSync(outFolder, { recursive: true });

function fail(message) {
  throw new Error(message);
}

function sleep(milliseconds) {
  return new Promise((resolve) => setTimeout(resolve, milliseconds));
}

// --- the floor page: the least a browser game must do each frame ----------------------------------
const kFloorPage = `<!doctype html>
<html><head><meta charset="utf-8"><title>Frame cost floor</title>
<style>html, body { margin: 0; overflow: hidden; background: #000; } canvas { display: block; }</style>
</head><body><canvas id="floor" width="${kWidth}" height="${kHeight}"
style="width: ${kWidth}px; height: ${kHeight}px"></canvas><script>
const canvas = document.getElementById('floor');
const gl = canvas.getContext('webgl2', { antialias: false, depth: false, alpha: false });
function compile(kind, source) {
  const shader = gl.createShader(kind);
  gl.shaderSource(shader, source);
  gl.compileShader(shader);
  return shader;
}
const program = gl.createProgram();
gl.attachShader(program, compile(gl.VERTEX_SHADER, \`#version 300 es
out vec2 uv;
void main() {
  vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(1, 1), vec2(0, 1), vec2(0, 0));
  vec2 corner = corners[gl_VertexID];
  uv = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}\`));
gl.attachShader(program, compile(gl.FRAGMENT_SHADER, \`#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D layer;
out vec4 pixel;
void main() { pixel = texture(layer, uv); }\`));
gl.linkProgram(program);
gl.useProgram(program);
gl.bindVertexArray(gl.createVertexArray());
// A picture with detail everywhere, so no texel is cheaper than another.
const texels = new Uint8Array(${kWidth} * ${kHeight} * 4);
for (let y = 0; y < ${kHeight}; ++y) {
  for (let x = 0; x < ${kWidth}; ++x) {
    const at = (y * ${kWidth} + x) * 4;
    texels[at] = (x * 7 + y) & 255;
    texels[at + 1] = (y * 5 + Math.floor(x / 3)) & 255;
    texels[at + 2] = (x ^ y) & 255;
    texels[at + 3] = 255;
  }
}
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA8, ${kWidth}, ${kHeight}, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
gl.disable(gl.BLEND);
gl.viewport(0, 0, ${kWidth}, ${kHeight});
function frame() {
  gl.clearColor(0, 0, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  gl.drawArrays(gl.TRIANGLES, 0, 6);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script></body></html>
`;

// --- the pages' server -------------------------------------------------------------------------------
const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream' };

function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name === '/floor.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(kFloorPage);
      return;
    }
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(name === '/favicon.ico' ? 204 : 404);
      response.end();
      return;
    }
    const type = kTypes[path.extname(file)] ?? 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- a headless Chromium on its own cores, driven over the DevTools pipe -------------------------------
class Browser extends DevToolsPipe {
  constructor(name, cores) {
    const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), `glooptown-${name}-`));
    const args = ['-c', cores, 'chromium', '--headless=new', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader', '--remote-debugging-pipe', `--user-data-dir=${userDataDir}`,
      `--window-size=${kWidth},${kHeight}`, '--no-first-run', '--no-default-browser-check',
      '--disable-extensions', '--mute-audio', '--disable-dev-shm-usage',
      '--autoplay-policy=no-user-gesture-required', 'about:blank'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid && process.getuid() === 0) {
      args.splice(3, 0, '--no-sandbox');
    }
    // taskset runs Chromium in its own place: the pid is the browser's, and every process it starts
    // keeps its cores.
    super('taskset', args, path.join(outFolder, `${name}-chromium.log`), `${name} `);
    this.name = name;
    this.userDataDir = userDataDir;
    this.console = [];
    this.listeners.push((message) => {
      if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' '));
      }
    });
  }

  send(method, params = {}) {
    return super.send(method, params, this.sessionId);
  }

  async open(url) {
    const { targetInfos } = await this.send('Target.getTargets');
    const target = targetInfos.find((info) => info.type === 'page') ?? fail(`${this.name}: no page`);
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    this.sessionId = sessionId;
    await this.send('Runtime.enable');
    await this.send('Page.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight,
      deviceScaleFactor: 1, mobile: false });
    await this.send('Page.navigate', { url });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression,
      returnByValue: true });
    if (exceptionDetails) {
      fail(`${this.name}: the benchmark's own script failed in the page: ${exceptionDetails.text}`);
    }
    return result.value;
  }

  // Counts the page's animation frames from now on, where both pages draw theirs.
  async countFrames() {
    await this.evaluate(`(() => { if (window.benchFrames === undefined) { window.benchFrames = 0;
      const tick = () => { ++window.benchFrames; requestAnimationFrame(tick); }; requestAnimationFrame(tick); }
      return true; })()`);
  }

  async frames() {
    return this.evaluate('window.benchFrames');
  }

  async rendererName() {
    return this.evaluate(`(() => { const gl = document.createElement('canvas').getContext('webgl2');
      if (!gl) return 'no WebGL 2'; const debug = gl.getExtension('WEBGL_debug_renderer_info');
      return String(debug ? gl.getParameter(debug.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)); })()`);
  }

  // Processor time in clock ticks of the browser and every process under it, in all and by the kind of
  // process (Chromium's --type: gpu-process draws, renderer runs the page).
  cpuTicks() {
    const parents = new Map();
    const ticks = new Map();
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) {
        continue;
      }
      let stat;
      try {
        stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      } catch {
        continue;
      }
      // The fields after the command name, which may hold spaces and parentheses.
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    }
    const total = { all: 0 };
    for (const [pid, used] of ticks) {
      for (let up = pid; up > 1; up = parents.get(up) ?? 0) {
        if (up === this.process.pid) {
          let kind = 'browser';
          try {
            const type = /--type=([a-z-]+)/.exec(fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
            kind = type ? type[1] : kind;
          } catch {
            // Gone since: counted with the browser.
          }
          total.all += used;
          total[kind] = (total[kind] ?? 0) + used;
          break;
        }
      }
    }
    return total;
  }

  async screenshot(name) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(outFolder, `${name}.png`);
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    return file;
  }

  async press(key, code, keyCode) {
    for (const type of ['keyDown', 'keyUp']) {
      await this.send('Input.dispatchKeyEvent', { type, key, code, windowsVirtualKeyCode: keyCode,
        nativeVirtualKeyCode: keyCode, text: type === 'keyDown' ? key : undefined });
      await sleep(100);
    }
  }

  async waitForConsole(text, limitSeconds) {
    const deadline = Date.now() + limitSeconds * 1000;
    while (!this.console.some((line) => line.includes(text))) {
      if (Date.now() > deadline) {
        fail(`${this.name}: no "${text}" on the console within ${limitSeconds} s`);
      }
      await sleep(100);
    }
  }

  async close() {
    await super.close();
    fs.rmSync(this.userDataDir, { recursive: true, force: true });
  }
}

// Both pages over the same `seconds`: milliseconds of processor time and frames a second.
async function measure(game, floor, name) {
  await sleep(kSettleSeconds * 1000);
  const start = await Promise.all([game, floor].map(async (browser) =>
    ({ frames: await browser.frames(), ticks: browser.cpuTicks(), at: Date.now() })));
  await sleep(seconds * 1000);
  const end = await Promise.all([game, floor].map(async (browser) =>
    ({ frames: await browser.frames(), ticks: browser.cpuTicks(), at: Date.now() })));
  const costs = start.map((from, which) => {
    const frames = end[which].frames - from.frames;
    const perFrame = (kind) => (frames > 0 ? ((end[which].ticks[kind] ?? 0) - (from.ticks[kind] ?? 0)) *
      1000 / kTicksPerSecond / frames : 0);
    const kinds = Object.keys(end[which].ticks).filter((kind) => kind !== 'all').sort();
    return { perFrame: perFrame('all'), fps: (frames * 1000) / (end[which].at - from.at),
      split: kinds.map((kind) => `${kind} ${perFrame(kind).toFixed(1)}`).join(', ') };
  });
  await game.screenshot(name);
  const ratio = costs[1].perFrame > 0 ? costs[0].perFrame / costs[1].perFrame : 0;
  splits.push(`${name}: game ${costs[0].split}; floor ${costs[1].split} (ms a frame)`);
  return `${name} ${costs[0].perFrame.toFixed(2)} ${costs[0].fps.toFixed(1)} ${costs[1].perFrame.toFixed(2)} ` +
    `${costs[1].fps.toFixed(1)} ${ratio.toFixed(2)}`;
}
const splits = [];

async function main() {
  if (!fs.existsSync(path.join(pageFolder, 'glooptown.html'))) {
    fail(`no page at ${pageFolder}/glooptown.html (bash scripts/web.sh builds it)`);
  }
  const server = await serve(pageFolder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const game = new Browser('game', gameCores);
  const floor = new Browser('floor', floorCores);
  try {
    await floor.open(`${origin}/floor.html`);
    // "?trace" passes the game's trace to the console, where the scenes are told apart.
    await game.open(`${origin}/glooptown.html?trace`);
    await game.waitForConsole('Setting state to: GS_MainMenu', kStartSeconds);
    await Promise.all([game.countFrames(), floor.countFrames()]);
    const lines = ['scene game_ms_per_frame game_fps floor_ms_per_frame floor_fps ratio'];
    lines.push(await measure(game, floor, 'main-menu'));
    await game.press('-', 'Minus', 189);
    await game.waitForConsole('FINISHED LOADING LEVEL : [Lvl01-01_V2]', 60);
    lines.push(await measure(game, floor, 'level-1-1'));
    lines.push(`game: ${await game.rendererName()}, canvas ` +
      `${await game.evaluate("(() => { const c = document.getElementById('canvas'); return c.width + 'x' + c.height; })()")}, ` +
      `context ${await game.evaluate('JSON.stringify(typeof GLctx === "undefined" ? null : GLctx.getContextAttributes())')}`);
    lines.push(`floor: ${await floor.rendererName()}`);
    lines.push(...splits);
    console.log(lines.join('\n'));
    fs.writeFileSync(path.join(outFolder, 'figures.txt'), lines.join('\n') + '\n');
  } finally {
    fs.writeFileSync(path.join(outFolder, 'game-console.txt'), game.console.join('\n') + '\n');
    await Promise.all([game.close(), floor.close()]);
    server.close();
  }
}

main().catch((error) => {
  console.log(`FAILED: ${error.message} (see ${outFolder})`);
  process.exit(1);
});
