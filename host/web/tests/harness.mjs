// What the browser tests and measurements share: the site served on the loopback
// interface, Debian's chromium started headless through puppeteer-core, and the page's
// host interface (window.sudokuHost) reached from node.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const SKIP = 77;
const here = dirname(fileURLToPath(import.meta.url));

// --name value pairs of the command line.
export const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith("--")) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
export const site = resolve(args.site || join(here, "../../../build-web/site"));
export const puzzles = resolve(args.puzzles || join(here, "../../../puzzles"));

export function skip(why) {
  console.log(`SKIPPED: ${why}`);
  process.exit(SKIP);
}

// The browser: $CHROMIUM, else chromium on PATH.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png" };

// Serves the site on 127.0.0.1 (a free port); resolves to the base address and a close().
async function serve() {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    const file = resolve(site, "." + (path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(site) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    res.end(readFileSync(file));
  });
  await new Promise((r) => server.listen(0, "127.0.0.1", r));
  return { base: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Skips when something is missing; else the server, the browser (a new profile) and a page
// the size of a phone held upright: 480 x 800 frame pixels at density 1.5 below the
// 44-pixel toolbar. consoleErrors collects the page's errors and WebGL's complaints.
export async function start() {
  const chromium = findChromium();
  if (!chromium) skip("no chromium on PATH (scripts/setup --web installs Debian's)");
  if (!existsSync(join(site, "index.html")) || !existsSync(join(site, "sudokucore.wasm"))) {
    skip(`no web site in ${site} (scripts/web builds it)`);
  }
  let puppeteer;
  try {
    puppeteer = (await import("puppeteer-core")).default;
  } catch (e) {
    skip("puppeteer-core is not installed (scripts/setup --web installs it)");
  }
  const server = await serve();
  const profile = mkdtempSync(join(tmpdir(), "sudoku-web-test-"));
  const flags = ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags, userDataDir: profile });
  const page = await browser.newPage();
  const consoleErrors = [];
  page.on("pageerror", (e) => consoleErrors.push(e.message));
  page.on("console", (m) => {
    if (m.type() === "error" || /WebGL: INVALID/.test(m.text())) consoleErrors.push(m.text());
  });
  await page.setViewport({ width: 320, height: 533 + 44, deviceScaleFactor: 1.5 });
  const host = (fn, ...a) => page.evaluate(fn, ...a);

  // Frames until the scene is at rest (nothing new drawn for a few frames).
  async function settle(timeout = 10000) {
    const until = Date.now() + timeout;
    let quiet = 0;
    let drawn = await host(() => window.sudokuHost.stats.drawn);
    while (Date.now() < until && quiet < 8) {
      await sleep(50);
      const now = await host(() => window.sudokuHost.stats.drawn);
      quiet = now === drawn ? quiet + 1 : 0;
      drawn = now;
    }
  }

  async function load(query = "") {
    await page.goto(server.base + "index.html" + query);
    await host(() => window.sudokuHost.ready);
    await settle();
  }

  async function clickControl(control, id) {
    const f = await host((c, i) => window.sudokuHost.controlFrame(c, i), control, id);
    if (!f) throw new Error(`control ${control}/${id} is not shown`);
    await page.mouse.click(f.page.x, f.page.y);
    await sleep(30);
  }

  // The canvas's pixels (its drawing buffer is kept between frames).
  async function canvasPixels() {
    return host(() => {
      const c = document.getElementById("canvas");
      const copy = document.createElement("canvas");
      copy.width = c.width;
      copy.height = c.height;
      const ctx = copy.getContext("2d");
      ctx.drawImage(c, 0, 0);
      return { width: c.width, height: c.height, data: Array.from(ctx.getImageData(0, 0, c.width, c.height).data) };
    });
  }

  async function stop() {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }

  return { page, host, load, settle, clickControl, canvasPixels, consoleErrors, stop };
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export const luminance = (img, x, y) => {
  const i = (Math.round(y) * img.width + Math.round(x)) * 4;
  return 0.299 * img.data[i] + 0.587 * img.data[i + 1] + 0.114 * img.data[i + 2];
};

// A bundled puzzle's cells: solution digit and whether it is given ("caf.xml" source: a
// negative value is a given).
export function readPuzzle(dir) {
  const xml = readFileSync(join(puzzles, dir, "caf.xml"), "utf8");
  const source = xml.match(/<source>([^<]*)<\/source>/)[1].trim().split(/\s+/).map(Number);
  return source.map((v) => ({ digit: Math.abs(v), given: v < 0 }));
}
