// The web host in a real browser: Debian's chromium, headless, driven by puppeteer-core.
// Checks that the first frame is a board (read back from the canvas), plays a classic
// puzzle to the end by clicks at the cells and pad buttons the host reports, accepts a
// hint, reloads in the middle of the game and finds the progress and its undo history,
// and opens a puzzle of every variant, taking a screenshot of each.
//
//   node browser-test.mjs [--site DIR] [--puzzles DIR] [--screenshots DIR]
//
// Exits 77 (skipped) with a message when chromium, puppeteer-core or the site is missing.
import { mkdirSync, readFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { args, luminance, readPuzzle, sleep, start } from "./harness.mjs";

const screenshots = resolve(args.screenshots || new URL("../../../build-web/screenshots", import.meta.url).pathname);
const { page, host, load, settle, clickControl, canvasPixels, consoleErrors, stop } = await start();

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
// The page's English strings, by key.
const strings = Object.fromEntries(readFileSync(new URL("../../../resources/strings/en.strings", import.meta.url), "utf8")
  .split("\n").map((l) => l.match(/^\s*([^#=\s][^=]*?)\s*=\s*(.*?)\s*$/)).filter(Boolean).map((m) => [m[1], m[2]]));
const classic = readPuzzle("sudoku001/sudoku00101");
// A bundled puzzle's place in the page's library (the volume lists them by rating).
const placeOf = (id) => host((name) => window.sudokuHost.library.findIndex((e) => e.id === name), id);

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
  const saves = await host(() => window.sudokuHost.stats.saves);
  // The panel takes taps only where it is drawn: tap until it has gone, as a player would.
  for (let k = 0; k < 5 && (await host(() => window.sudokuHost.state().hintShown)); ++k) {
    await clickControl(HINT_BUTTON, 1);
    await settle();
  }
  const after = await Promise.all(open.map(value));
  const placed = open.filter((_, k) => before[k] !== after[k]);
  check(placed.length === 1, `accepting the hint changed ${placed.length} cells`);
  check(after[open.indexOf(placed[0])] === classic[placed[0]].digit, "the hint placed a wrong digit");

  // Reload in the middle of the game: the entries and their undo history are back.
  // The page writes by itself shortly after a change: wait for the copy to the browser's
  // storage that follows the hint's acceptance, then reload.
  const last = open[half - 1];
  for (let k = 0; k < 100 && (await host(() => window.sudokuHost.stats.saves)) <= saves; ++k) await sleep(50);
  check((await host(() => window.sudokuHost.stats.saves)) > saves, "the page did not save after the moves");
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
  check(await host(() => window.sudokuHost.controlFrame(3, 1) && window.sudokuHost.controlFrame(3, 2)),
        "the solved puzzle shows no Previous and Next buttons");
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, "solved.png") });
});

await test("the toolbar, the puzzle browser and a pinch act as on the desktop", async () => {
  // The second classic puzzle: the first is solved by now.
  const second = readPuzzle("sudoku001/sudoku00102");
  await load("?puzzle=sudoku00102");
  const value = (i) => host((cell) => window.sudokuHost.cellValue(cell), i);
  const empty = second.findIndex((c) => !c.given);
  // A digit typed on a clicked cell, taken back and brought again by the toolbar.
  await clickControl(CELL, empty);
  await page.keyboard.press(String(second[empty].digit));
  check((await value(empty)) === second[empty].digit, "the typed digit is not on the board");
  await page.click("button[data-command=undo]");
  check((await value(empty)) !== second[empty].digit, "the toolbar's Undo did not take the digit back");
  check(await page.$eval("button[data-command=undo]", (b) => b.disabled), "Undo stays enabled with nothing left to undo");
  await page.click("button[data-command=redo]");
  check((await value(empty)) === second[empty].digit, "the toolbar's Redo did not bring the digit back");
  await host(() => window.sudokuHost.saveNow());

  // The phone's toolbar is wider than the window: its right edge fades over the buttons
  // beyond it, and the mouse wheel scrolls them in, until the left edge fades instead.
  const edges = () => page.$eval("#toolbar", (t) => ({ left: t.classList.contains("more-left"),
    right: t.classList.contains("more-right"), scroll: t.scrollLeft, hidden: t.scrollWidth - t.clientWidth }));
  const narrow = await edges();
  check(narrow.hidden > 0 && narrow.right && !narrow.left && narrow.scroll === 0, `the toolbar at rest: ${JSON.stringify(narrow)}`);
  const bar = await page.$eval("#toolbar", (t) => { const r = t.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.mouse.move(bar.x, bar.y);
  for (let k = 0; k < 20 && (await edges()).right; ++k) {
    await page.mouse.wheel({ deltaY: 120 });
    await sleep(30);
  }
  const scrolled = await edges();
  check(scrolled.scroll > 0 && scrolled.left && !scrolled.right, `the toolbar scrolled by the wheel: ${JSON.stringify(scrolled)}`);
  await page.$eval("#toolbar", (t) => { t.scrollLeft = 0; });

  // The browser lists the puzzles with their state and opens the one clicked.
  await page.click("button[data-command=browse]");
  check(await page.$eval("#browser", (b) => !b.hidden), "the puzzle browser is not shown");
  // The puzzle played to the end is solved, the one just changed in progress, another new.
  for (const [id, want] of [["sudoku00101", "solved"], ["sudoku00102", "in progress"], ["sudoku00103", "new"]]) {
    const at = await placeOf(id);
    check(at >= 0, `${id} is not in the library`);
    const shown = await page.$eval(`#puzzles button[data-index="${at}"] .status`, (e) => e.textContent);
    check(shown === want, `${id} is listed as ${shown}, not ${want}`);
  }
  await page.click('#puzzles button[data-index="12"]');
  await settle();
  check(await page.$eval("#browser", (b) => b.hidden), "the browser stays open");
  const opened = await host(() => ({ position: window.sudokuHost.position, name: window.sudokuHost.library[12].name,
                                     title: document.getElementById("title").textContent, open: window.sudokuHost.state().open }));
  check(opened.position === 12 && opened.open && opened.title === opened.name, `puzzle 12 did not open: ${JSON.stringify(opened)}`);

  // Two fingers moving apart on the board reach the view's own gestures as touches of
  // two pointers: the Sudoku board keeps its zoom off, so the board neither zooms nor
  // changes, and a tap afterwards selects as before.
  await host((i) => window.sudokuHost.open(i), await placeOf("sudoku00102"));
  await settle();
  const before = await host(() => window.sudokuHost.controlFrame(0, 40));
  const values = () => host(() => Array.from({ length: 81 }, (_, i) => window.sudokuHost.cellValue(i)));
  const board = await values();
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 2 });
  const cx = before.page.x, cy = before.page.y;
  const fingers = (d) => [{ x: cx - d, y: cy, id: 1 }, { x: cx + d, y: cy, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
  for (let d = 24; d <= 90; d += 6) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(d) });
    await sleep(16);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await settle();
  const after = await host(() => window.sudokuHost.controlFrame(0, 40));
  check(after && after.width === before.width && after.x === before.x, "the board moved under a pinch with its zoom off");
  check(JSON.stringify(await values()) === JSON.stringify(board), "the pinch changed the board");
  await cdp.send("Emulation.setTouchEmulationEnabled", { enabled: false });
  const target = second.findIndex((c, i) => !c.given && i > 40);
  await clickControl(CELL, target);
  check((await host(() => window.sudokuHost.cursorCell())) === target, "a tap after the pinch does not select its cell");
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
});

await test("the keys act as on the desktop", async () => {
  const third = readPuzzle("sudoku001/sudoku00103");
  await load("?puzzle=sudoku00103");
  const cursor = () => host(() => window.sudokuHost.cursorCell());
  const value = (i) => host((cell) => window.sudokuHost.cellValue(cell), i);
  const values = () => host(() => Array.from({ length: 81 }, (_, i) => window.sudokuHost.cellValue(i)));
  const state = () => host(() => window.sudokuHost.state());

  // The arrows move the cursor a cell, never past the board's edge.
  const moves = [
    [40, "ArrowRight", 41], [41, "ArrowDown", 50], [50, "ArrowLeft", 49], [49, "ArrowUp", 40],
    [8, "ArrowRight", 8], [0, "ArrowUp", 0], [72, "ArrowLeft", 72], [80, "ArrowDown", 80],
  ];
  for (const [from, key, to] of moves) {
    await clickControl(CELL, from);
    check((await cursor()) === from, `a click on cell ${from} put the cursor on ${await cursor()}`);
    await page.keyboard.press(key);
    check((await cursor()) === to, `${key} from cell ${from} went to ${await cursor()}, not ${to}`);
  }

  // P turns the pencil on: a digit is then a mark, not an entry; P again turns it off.
  const cell = third.findIndex((c) => !c.given);
  const digit = third[cell].digit, other = (third[cell].digit % 9) + 1;
  await clickControl(CELL, cell);
  const empty = await value(cell);
  check(!(await state()).pencil, "the pencil is on at the start");
  await page.keyboard.press("p");
  check((await state()).pencil, "P did not turn the pencil on");
  await page.keyboard.press(String(other));
  check((await value(cell)) === empty, "a digit with the pencil on was entered");
  const marks = await host((c) => window.sudokuHost.cellMarks(c), cell);
  check((marks & (1 << other)) !== 0, `a digit with the pencil on left no mark (marks ${marks})`);
  await page.keyboard.press("P");
  check(!(await state()).pencil, "P did not turn the pencil off");
  // Backspace and Delete erase the entry.
  for (const erase of ["Backspace", "Delete"]) {
    await page.keyboard.press(String(digit));
    check((await value(cell)) === digit, "the digit was not entered");
    await page.keyboard.press(erase);
    check((await value(cell)) === empty, `${erase} left ${await value(cell)} in the cell`);
  }
  // Ctrl+Z takes the last change back; Ctrl+Y and Ctrl+Shift+Z bring it again.
  for (const redo of [["Control", "y"], ["Control", "Shift", "z"]]) {
    await page.keyboard.press(String(digit));
    await page.keyboard.down("Control");
    await page.keyboard.press("z");
    await page.keyboard.up("Control");
    check((await value(cell)) === empty, "Ctrl+Z did not take the digit back");
    for (const k of redo.slice(0, -1)) await page.keyboard.down(k);
    await page.keyboard.press(redo[redo.length - 1]);
    for (const k of redo.slice(0, -1).reverse()) await page.keyboard.up(k);
    check((await value(cell)) === digit, `${redo.join("+")} did not bring the digit back`);
    await page.keyboard.press("Delete");
  }

  // H shows the assistant's move; Escape closes it and leaves the board; Enter shows the
  // hint's next level (More) while it has one, then accepts it.
  const board = await values();
  await page.keyboard.press("h");
  await settle();
  check((await state()).hintShown, "H shows no hint");
  await page.keyboard.press("Escape");
  await settle();
  check(!(await state()).hintShown, "Escape did not close the hint");
  check(JSON.stringify(await values()) === JSON.stringify(board), "closing the hint changed the board");
  await page.keyboard.press("H");
  await settle();
  check((await state()).hintShown, "a second H shows no hint");
  let presses = 0;
  while ((await state()).hintShown && presses < 5) {
    check(JSON.stringify(await values()) === JSON.stringify(board), `Enter's press ${presses} changed the board`);
    await page.keyboard.press("Enter");
    await settle();
    ++presses;
  }
  check(!(await state()).hintShown, `${presses} presses of Enter did not accept the hint`);
  const after = await values();
  const placed = after.map((v, i) => (v !== board[i] ? i : -1)).filter((i) => i >= 0);
  check(placed.length === 1 && after[placed[0]] === third[placed[0]].digit,
        `accepting by Enter changed cells ${JSON.stringify(placed)}`);

  // Shift+H shows the selected cell's digit from the solution as the hint, which Enter
  // accepts; on a given it says why not, and so does the toolbar's Show cell on a filled cell.
  const said = async (act, key) => {
    const n = await host(() => window.sudokuHost.messages.length);
    await act();
    await settle();
    const told = await host(() => window.sudokuHost.messages.slice(-1)[0]);
    check((await host(() => window.sudokuHost.messages.length)) > n && told === strings[key],
          `the page said ${JSON.stringify(told)}, not ${key}'s ${JSON.stringify(strings[key])}`);
    check(!(await state()).hintShown, `a refused reveal (${key}) shows a hint`);
  };
  const shiftH = async () => {
    await page.keyboard.down("Shift");
    await page.keyboard.press("H");
    await page.keyboard.up("Shift");
  };
  await clickControl(CELL, third.findIndex((c) => c.given));
  await said(shiftH, "SudAssistantRevealGiven");
  const now = await values();
  const target = now.findIndex((v, i) => !third[i].given && v === empty && i !== cell);
  await clickControl(CELL, target);
  await shiftH();
  await settle();
  check((await state()).hintShown, "Shift+H on an empty cell shows no hint");
  for (let k = 0; k < 5 && (await state()).hintShown; ++k) {
    await page.keyboard.press("Enter");
    await settle();
  }
  const revealed = await values();
  const changed = revealed.map((v, i) => (v !== now[i] ? i : -1)).filter((i) => i >= 0);
  check(changed.length === 1 && changed[0] === target && revealed[target] === third[target].digit,
        `the reveal of cell ${target} changed cells ${JSON.stringify(changed)}`);
  await said(() => page.click("button[data-command=reveal]"), "SudAssistantRevealFilled");

  // Escape closes the puzzle browser.
  await page.click("button[data-command=browse]");
  check(await page.$eval("#browser", (b) => !b.hidden), "the puzzle browser is not shown");
  await page.keyboard.press("Escape");
  check(await page.$eval("#browser", (b) => b.hidden), "Escape did not close the puzzle browser");
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
});

await test("the settings persist, and the board follows the window turned", async () => {
  await load("?puzzle=sudoku00102");
  const setting = () => host(() => window.sudokuHost.getSetting("Settings-ShowTime"));
  await page.click("button[data-command=settings]");
  const box = 'input[data-setting="Settings-ShowTime"]';
  check(await page.$eval(box, (b) => b.checked), "the play time is not on by default");
  const saves = await host(() => window.sudokuHost.stats.saves);
  await page.click(box);
  check(!(await setting()), "unticking did not write the setting");
  await page.click("[data-command=closeSettings]");
  for (let k = 0; k < 100 && (await host(() => window.sudokuHost.stats.saves)) <= saves; ++k) await sleep(50);
  await page.reload();
  await host(() => window.sudokuHost.ready);
  check(!(await setting()), "the setting did not survive the reload");

  // The window turned: the frame takes its new size and the board fits in it.
  await page.setViewport({ width: 533, height: 320 + 44, deviceScaleFactor: 1.5 });
  await settle();
  const img = await canvasPixels();
  check(img.width === 800 && img.height === 480, `the turned frame is ${img.width} x ${img.height}, not 800 x 480`);
  for (const i of [0, 80]) {
    const f = await host((c) => window.sudokuHost.controlFrame(0, c), i);
    check(f && f.x >= 0 && f.y >= 0 && f.x + f.width <= 800 && f.y + f.height <= 480, `cell ${i} is outside the turned frame`);
  }
  mkdirSync(screenshots, { recursive: true });
  await page.screenshot({ path: join(screenshots, "landscape.png") });
  await page.setViewport({ width: 320, height: 533 + 44, deviceScaleFactor: 1.5 });
  await settle();
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
});

await test("a tablet-size window is laid out as a tablet and pictured", async () => {
  // The phone has one pad, whose pencil key switches what its digits do.
  await load("?puzzle=sudoku00104");
  check(!(await host(() => window.sudokuHost.controlFrame(1, 101))), "the phone shows a pad of pencil digits");
  // 768 x 1024 CSS pixels at density 2, the toolbar above the canvas: the short side is
  // past 600 pixels, so the core is told it runs on a tablet, which has a second pad of
  // pencil digits (pad ids 101 to 109) beside the digits.
  await page.setViewport({ width: 768, height: 1024, deviceScaleFactor: 2 });
  try {
    await load("?puzzle=sudoku00104");
    mkdirSync(screenshots, { recursive: true });
    await page.screenshot({ path: join(screenshots, "tablet.png") });
    const img = await canvasPixels();
    const g = await host(() => window.sudokuHost.geometry);
    check(img.width === 1536 && img.width === g.width && img.height === g.height,
          `the tablet frame is ${img.width} x ${img.height}, geometry ${JSON.stringify(g)}`);
    const frames = await host(() => [window.sudokuHost.controlFrame(0, 0), window.sudokuHost.controlFrame(0, 80),
                                     window.sudokuHost.controlFrame(1, 101), window.sudokuHost.controlFrame(1, 109)]);
    check(frames.every((f) => f && f.x >= 0 && f.y >= 0 && f.x + f.width <= img.width && f.y + f.height <= img.height),
          `the board or the pencil pad is not inside the tablet frame: ${JSON.stringify(frames)}`);
    // A pencil digit marks the selected cell and enters nothing.
    const fourth = readPuzzle("sudoku001/sudoku00104");
    const cell = fourth.findIndex((c) => !c.given);
    await clickControl(CELL, cell);
    const empty = await host((c) => window.sudokuHost.cellValue(c), cell);
    await clickControl(PAD, 103);
    check((await host((c) => window.sudokuHost.cellValue(c), cell)) === empty, "a pencil digit was entered");
    const marks = await host((c) => window.sudokuHost.cellMarks(c), cell);
    check((marks & (1 << 3)) !== 0, `the pencil 3 left no mark (marks ${marks})`);
  } finally {
    await page.setViewport({ width: 320, height: 533 + 44, deviceScaleFactor: 1.5 });
  }
  await settle();
  check(consoleErrors.length === 0, `the page reported: ${consoleErrors.slice(0, 3).join(" | ")}`);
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

await stop();
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
