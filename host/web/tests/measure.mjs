// Measures the web host in headless chromium (bench/README.md's web rows): the sizes of
// the module and the page, the time to the first frame, the frame time at rest and while
// a hint shows, and the hint requests of solving a classic puzzle by hints.
//
//   node measure.mjs [--site DIR] [--puzzle ID] [--loads N]
import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { args, site, sleep, start } from "./harness.mjs";

const puzzle = args.puzzle || "sudoku00101";
const loads = Number(args.loads || 5);
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;
const size = (f) => statSync(join(site, f)).size;
const total = readdirSync(site, { recursive: true }).map((f) => join(site, f)).filter((f) => statSync(f).isFile())
  .reduce((sum, f) => sum + statSync(f).size, 0);
console.log(`sizes: wasm ${kib(size("sudokucore.wasm"))}, js ${kib(size("sudokucore.js"))}, ` +
            `data ${kib(size("sudokucore.data"))}, whole site ${kib(total)}`);

const { page, host, load, settle, stop } = await start();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Time to the first frame: from the navigation's start to the first frame drawn, first
// load (empty storage) and reloads.
const firsts = [];
for (let i = 0; i < loads; ++i) {
  await load(`?puzzle=${puzzle}`);
  firsts.push(await host(() => window.sudokuHost.stats.firstFrameMs));
}
console.log(`first frame: first load ${firsts[0].toFixed(0)} ms, reloads median ${median(firsts.slice(1)).toFixed(0)} ms`);

// Frames at rest, then while the hint's panel shows (and comes in).
// act (when given) runs once the counts start, so the frames it causes are counted.
async function frames(ms, act) {
  await host(() => window.sudokuHost.resetStats());
  if (act) await act();
  await sleep(ms);
  return host(() => ({ ...window.sudokuHost.stats }));
}
await settle();
const rest = await frames(2000);
console.log(`at rest: ${rest.frames} frames in 2 s, ${rest.drawn} drawn, ` +
            `${(rest.restMs / Math.max(1, rest.frames - rest.drawn)).toFixed(3)} ms a frame not drawn`);
const hint = await frames(1500, () => page.keyboard.press("h"));
console.log(`hint shown: ${hint.frames} frames in 1.5 s, ${hint.drawn} drawn, ` +
            `${(hint.drawnMs / Math.max(1, hint.drawn)).toFixed(2)} ms a frame drawn`);
await page.keyboard.press("Escape");
await settle();

// The hint requests of a solve by hints from the start: each position's first request
// (the page's clock is coarse, so the mean over the solve is what is told).
const solve = await host(() => {
  const h = window.sudokuHost;
  h.command("restart");
  const times = [];
  const t0 = performance.now();
  for (let i = 0; i < 500; ++i) {
    const r = h.requestHint();
    if (r.category < 0) break;
    times.push(r.ms);
    if (!h.acceptHint()) break;
  }
  return { times, total: performance.now() - t0, solved: h.state().solved };
});
const sum = solve.times.reduce((a, b) => a + b, 0);
console.log(`hint requests: ${solve.times.length} while solving ${puzzle} by hints (solved: ${solve.solved}), ` +
            `mean ${(1000 * sum / Math.max(1, solve.times.length)).toFixed(1)} us, ` +
            `whole solve with the view's accepts ${solve.total.toFixed(1)} ms`);
await stop();
