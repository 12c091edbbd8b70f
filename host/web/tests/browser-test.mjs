// The web host in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// Serves the built site on the loopback interface, then checks that the first frame is a
// board (read back from the canvas), plays a classic puzzle to the end by clicks at the
// cells and pad buttons the host reports, accepts a hint, reloads in the middle of the
// game and finds the progress and its undo history, and opens a puzzle of every variant,
// taking a screenshot of each.
//
//   node browser-test.mjs --site DIR --puzzles DIR --screenshots DIR
//
// Exits 77 (skipped) with a message when chromium, puppeteer-core or the site is missing.
import { spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const SKIP = 77;
const here = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) => {
  if (a.startsWith("--")) pairs.push([a.slice(2), all[i + 1]]);
  return pairs;
}, []));
const site = resolve(args.site || join(here, "../../../build-web/site"));
const puzzles = resolve(args.puzzles || join(here, "../../../puzzles"));
const screenshots = resolve(args.screenshots || join(here, "../../../build-web/screenshots"));

function skip(why) {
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

// ---- a static server for the site ---------------------------------------------------------

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".png": "image/png" };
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
const base = `http://127.0.0.1:${server.address().port}/`;

// ---- the browser ---------------------------------------------------------------------------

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
  if (m.type() === "error" && !/favicon/.test(m.location()?.url || "")) consoleErrors.push(m.text());
  if (/WebGL: INVALID/.test(m.text())) consoleErrors.push(m.text());
});
// A phone held upright: 480 x 800 frame pixels at density 1.5 below the 44-pixel toolbar.
await page.setViewport({ width: 320, height: 533 + 44, deviceScaleFactor: 1.5, hasTouch: false });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const host = (fn, ...a) => page.evaluate(fn, ...a);

async function load(query = "") {
  await page.goto(base + "index.html" + query);
  await host(() => window.sudokuHost.ready);
  await settle();
}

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

const luminance = (img, x, y) => {
  const i = (Math.round(y) * img.width + Math.round(x)) * 4;
  return 0.299 * img.data[i] + 0.587 * img.data[i + 1] + 0.114 * img.data[i + 2];
};

// The classic puzzle's cells: solution digit and whether it is given ("caf.xml" source:
// a negative value is a given).
function readPuzzle(dir) {
  const xml = readFileSync(join(puzzles, dir, "caf.xml"), "utf8");
  const source = xml.match(/<source>([^<]*)<\/source>/)[1].trim().split(/\s+/).map(Number);
  return source.map((v) => ({ digit: Math.abs(v), given: v < 0 }));
}

// ---- the cases -----------------------------------------------------------------------------

const results = [];
async function test(name, body) {
  const t0 = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - t0} ms)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.stack || e}`);
  }
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

const CELL = 0, PAD = 1, HINT_BUTTON = 2;
const classic = readPuzzle("sudoku001/sudoku00101");

await test("the first frame is a board", async () => {
  await load("?puzzle=sudoku00101");
  const img = await canvasPixels();
  check(img.width === 480 && img.height === 800, `frame ${img.width} x ${img.height}, not 480 x 800`);
  const given = classic.findIndex((c) => c.given);
  const empty = classic.findIndex((c) => !c.given && classic.indexOf(c) !== 40);
  const g = await host((i) => window.sudokuHost.controlFrame(0, i), given);
  const e = await host((i) => window.sudokuHost.controlFrame(0, i), empty);
  check(g && e, "the cells are not shown");
  // An empty cell is plain paper; a given's digit leaves dark ink in its cell; the line
  // between two cells is darker than either's paper.
  const inkIn = (f) => {
    let dark = 0;
    for (let y = f.y + 4; y < f.y + f.height - 4; ++y)
      for (let x = f.x + 4; x < f.x + f.width - 4; ++x) if (luminance(img, x, y) < 100) ++dark;
    return dark;
  };
  check(inkIn(e) === 0, `the empty cell ${empty} has ${inkIn(e)} dark pixels`);
  check(inkIn(g) > 30, `the given cell ${given} shows no digit (${inkIn(g)} dark pixels)`);
  const paper = luminance(img, e.x + e.width / 2, e.y + e.height / 2);
  check(paper > 180, `the paper is not light (${paper})`);
  const line = Math.min(...[-1, 0, 1].map((d) => luminance(img, g.x + d, g.y + g.height / 2)));
  check(line < paper - 60, `no line at the cell's edge (${line} against paper ${paper})`);
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
});

await test("a classic puzzle is played by clicks, with a hint, through a reload", async () => {
  await load("?puzzle=sudoku00101");
  const open = classic.map((c, i) => (c.given ? -1 : i)).filter((i) => i >= 0);
  check(open.length > 20, "the puzzle has too few open cells");
  const value = (i) => host((cell) => window.sudokuHost.cellValue(cell), i);
  const enter = async (i) => {
    await clickControl(CELL, i);
    await clickControl(PAD, classic[i].digit);
    check((await value(i)) === classic[i].digit, `cell ${i} holds ${await value(i)}, not ${classic[i].digit}`);
  };
  const half = Math.floor(open.length / 2);
  for (const i of open.slice(0, half)) await enter(i);

  // The assistant's next move, accepted on its panel's button.
  await page.keyboard.press("h");
  await settle();
  check((await host(() => window.sudokuHost.state())).hintShown, "the hint is not shown");
  const before = await Promise.all(open.map(value));
  await clickControl(HINT_BUTTON, 1);
  await settle();
  const after = await Promise.all(open.map(value));
  const placed = open.filter((_, k) => before[k] !== after[k]);
  check(placed.length === 1, `accepting the hint changed ${placed.length} cells`);
  check(after[open.indexOf(placed[0])] === classic[placed[0]].digit, "the hint placed a wrong digit");

  // Reload in the middle of the game: the entries and their undo history are back.
  const last = open[half - 1];
  await host(() => window.sudokuHost.saveNow());
  await page.reload();
  await host(() => window.sudokuHost.ready);
  await settle();
  const reloaded = await Promise.all(open.map(value));
  check(JSON.stringify(reloaded) === JSON.stringify(after), "the entries after the reload differ");
  check((await host(() => window.sudokuHost.state())).hasUndo, "no undo after the reload");
  // Undo by keys takes the hint back first, then (within a few steps: accepting may
  // record more than the placement) the last entry by hand; redo brings both back.
  await page.keyboard.down("Control");
  await page.keyboard.press("z");
  check((await value(placed[0])) !== classic[placed[0]].digit, "undo did not take the hint back");
  let undone = 1;
  while ((await value(last)) === classic[last].digit && undone < 4) {
    await page.keyboard.press("z");
    ++undone;
  }
  check((await value(last)) !== classic[last].digit, `${undone} undos did not take the last entry back`);
  for (let k = 0; k < undone; ++k) await page.keyboard.press("y");
  await page.keyboard.up("Control");
  check((await value(last)) === classic[last].digit && (await value(placed[0])) === classic[placed[0]].digit,
        "redo did not bring the moves back");

  // The rest by clicks, to the end.
  for (const i of open) if ((await value(i)) !== classic[i].digit) await enter(i);
  await settle();
  const s = await host(() => window.sudokuHost.state());
  check(s.solved, "the puzzle is not solved");
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, "solved.png") });
});

await test("a puzzle of every variant opens and is pictured", async () => {
  await load();
  const firsts = await host(() => {
    const seen = new Map();
    window.sudokuHost.library.forEach((e, i) => { if (!seen.has(e.variant)) seen.set(e.variant, i); });
    return [...seen.entries()];
  });
  check(firsts.length === 10, `the library has ${firsts.length} variants, not 10`);
  mkdirSync(screenshots, { recursive: true });
  const names = ["classic", "mini", "mega", "irregular", "diagonal", "multi", "sum", "odd-even", "picture", "chain"];
  for (const [variant, index] of firsts) {
    await host((i) => window.sudokuHost.open(i), index);
    await settle();
    const s = await host(() => window.sudokuHost.state());
    check(s && s.open, `the ${names[variant]} puzzle did not open`);
    const img = await canvasPixels();
    const cell = await host(() => window.sudokuHost.controlFrame(0, 0) || window.sudokuHost.controlFrame(0, 1));
    check(cell, `no cell of the ${names[variant]} puzzle is shown`);
    let levels = new Set();
    for (let y = 0; y < img.height; y += 7) for (let x = 0; x < img.width; x += 7) levels.add(Math.round(luminance(img, x, y) / 16));
    check(levels.size >= 4, `the ${names[variant]} frame is nearly uniform`);
    await page.screenshot({ path: join(screenshots, `${variant}-${names[variant]}.png`) });
  }
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
});

await browser.close();
server.close();
rmSync(profile, { recursive: true, force: true });
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
