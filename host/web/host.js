// The web host: loads the core (WebAssembly), keeps its data directory in the browser's
// IndexedDB, drives frames on the page's canvas, maps touches, mouse and keys as the
// desktop host does, runs the toolbar's commands and the puzzle browser, and answers the
// core's host calls. window.sudokuHost is its interface for tests.
"use strict";

(function () {
  const FAMILY = "Sudoku";
  const DATA = "/data";  // the writable folder, kept in IndexedDB
  const VARIANTS = ["Classic", "Mini", "Mega", "Irregular", "Diagonal", "Multi", "Sum", "Odd-even", "Picture", "Chain"];
  // Controls whose frames the core reports (where they are drawn).
  const Control = { Cell: 0, PadButton: 1, HintButton: 2, CongratulationsButton: 3 };
  const SETTINGS_DEFAULTS = { "Settings-VisualEnhancements": true, "Settings-ShowTime": true };

  const canvas = document.getElementById("canvas");
  const stage = document.getElementById("stage");
  const toolbar = document.getElementById("toolbar");
  const browser = document.getElementById("browser");
  const toastBox = document.getElementById("toast");
  const settingsBox = document.getElementById("settings");
  let M = null;  // the module
  let strings = new Map();
  let library = [];
  let position = -1;
  let geometry = { width: 480, height: 800, cssWidth: 320, cssHeight: 533, density: 1.5 };
  let started = false;
  let hidden = false;
  let saveTimer = 0;
  let syncing = Promise.resolve();
  const stats = { frames: 0, drawn: 0, drawnMs: 0, restMs: 0, saves: 0, firstFrameMs: 0, lastFrameMs: 0 };
  const messages = [];

  // ---- the module's entries ----------------------------------------------------------------

  const call = (name, ...args) => M[`_sudoku_web_${name}`](...args);
  const flag = (name, ...args) => call(name, ...args) !== 0;

  function withString(s, fn) {
    const size = M.lengthBytesUTF8(s) + 1;
    const p = M._malloc(size);
    M.stringToUTF8(s, p, size);
    try {
      return fn(p);
    } finally {
      M._free(p);
    }
  }

  function withStrings(list, fn) {
    if (list.length === 0) return fn();
    return withString(list[0], (p) => withStrings(list.slice(1), (...rest) => fn(p, ...rest)));
  }

  // ---- strings, library, storage -------------------------------------------------------------

  function loadStrings() {
    try {
      const text = new TextDecoder().decode(M.FS.readFile("/res/strings/en.strings"));
      for (const raw of text.split("\n")) {
        const line = raw.trim();
        if (!line || line.startsWith("#")) continue;
        const eq = line.indexOf("=");
        if (eq > 0) strings.set(line.slice(0, eq).trim(), line.slice(eq + 1).trim());
      }
    } catch (e) {
      console.warn("no strings file", e);
    }
  }

  const localized = (key) => (key == null ? null : strings.has(key) ? strings.get(key) : key);

  function loadLibrary() {
    const xml = new TextDecoder().decode(M.FS.readFile("/puzzles/volume.xml"));
    const doc = new DOMParser().parseFromString(xml, "application/xml");
    const volume = doc.documentElement;
    const volumeId = volume.getAttribute("id");
    library = [...volume.getElementsByTagName("puzzle")].map((p, i) => ({
      volumeId,
      index: Number(p.getAttribute("index") ?? i),
      id: p.getAttribute("id"),
      source: `/puzzles/${p.getAttribute("directory")}/caf.xml`,
      variant: Number(p.getAttribute("variant") ?? -1),
      difficulty: Number(p.getAttribute("difficulty") ?? 0),
      name: p.getAttribute("name") || p.getAttribute("id"),
    }));
  }

  const volumeSize = (e) => library.filter((x) => x.volumeId === e.volumeId).length;
  // The core's data directory of a puzzle: DATA/Sudoku/puzzles/ID-less-2/ID.
  const dataDir = (e) => `${DATA}/${FAMILY}/puzzles/${e.id.slice(0, Math.max(0, e.id.length - 2))}/${e.id}`;

  const exists = (path) => M.FS.analyzePath(path).exists;

  // Every puzzle file is copied into its data directory when it is not there yet.
  function installLibrary() {
    for (const e of library) {
      const dir = dataDir(e);
      if (exists(`${dir}/caf.xml`)) continue;
      M.FS.mkdirTree(dir);
      M.FS.writeFile(`${dir}/caf.xml`, M.FS.readFile(e.source));
    }
  }

  function status(e) {
    const path = `${dataDir(e)}/save.xml`;
    if (!exists(path)) return "new";
    try {
      const doc = new DOMParser().parseFromString(new TextDecoder().decode(M.FS.readFile(path)), "application/xml");
      const flags = doc.getElementsByTagName("flags")[0];
      if (flags && flags.getAttribute("solved") === "true") return "solved";
      return doc.getElementsByTagName("empty").length > 0 ? "new" : "in progress";
    } catch (e) {
      return "new";
    }
  }

  // Copies the data folder to IndexedDB (from = false) or back (true); one at a time.
  function syncfs(populate) {
    syncing = syncing.then(() => new Promise((resolve) => {
      M.FS.syncfs(populate, (err) => {
        if (err) console.warn("storage sync failed", err);
        else if (!populate) stats.saves++;
        resolve();
      });
    }));
    return syncing;
  }

  // Shortly after a change the page has the core write the puzzle's progress and history,
  // then keeps the files in the browser's storage; going to the background saves too.
  function scheduleSave() {
    clearTimeout(saveTimer);
    saveTimer = setTimeout(saveNow, 300);
  }

  function saveNow() {
    clearTimeout(saveTimer);
    saveTimer = 0;
    if (!started) return syncing;
    if (!hidden) call("save");
    return syncfs(false);
  }

  // ---- geometry --------------------------------------------------------------------------------

  function measure() {
    const dpr = window.devicePixelRatio || 1;
    const cssWidth = Math.max(1, stage.clientWidth);
    const cssHeight = Math.max(1, stage.clientHeight);
    return {
      cssWidth, cssHeight, density: dpr,
      width: Math.max(1, Math.round(cssWidth * dpr)),
      height: Math.max(1, Math.round(cssHeight * dpr)),
    };
  }

  function applyCanvasSize() {
    canvas.style.width = `${geometry.width / geometry.density}px`;
    canvas.style.height = `${geometry.height / geometry.density}px`;
  }

  function onResize() {
    const g = measure();
    if (g.width === geometry.width && g.height === geometry.height && g.density === geometry.density) return;
    geometry = g;
    applyCanvasSize();
    if (started) {
      call("renderer_rotate", g.width, g.height);
      refresh();
    }
  }

  // ---- the core's calls into the host --------------------------------------------------------

  const hostMethods = {
    getFamilyName: () => FAMILY,
    isDeviceTablet: () => Math.min(geometry.cssWidth, geometry.cssHeight) >= 600,
    toastMessage: (text) => toast(text),
    getLocalizedString: (key) => localized(key),
    getNativeLocalizedString: (key) => localized(key),
    getDeviceDensity: () => geometry.density,
    getDeviceSize: () => ({ x: geometry.width, y: geometry.height }),
    getNativeDeviceOrientation: () => (geometry.width > geometry.height ? 1 : 0),
    onNativePuzzleChanged: () => {
      scheduleSave();
      later(refresh);
    },
    onNativeAlertCursorTip: () => toast(localized("CursorTipMessage")),
    onNativeExitPuzzle: () => later(showBrowser),
    onNativePlayPrevPuzzle: () => later(() => step(-1)),
    onNativePlayNextPuzzle: () => later(() => step(1)),
    onNativeRefreshToolbar: () => later(refresh),
    onNativePuzzleShowZeroCombination: () => toast(localized("SudZeroCombinations")),
  };

  // Called from inside the core: what changes the core again runs after it returns.
  const later = (fn) => setTimeout(fn, 0);

  function hostCall(classPath, method, signature, args) {
    const m = hostMethods[method];
    if (!m) return undefined;
    const answer = m(...args);
    return answer === undefined ? null : answer;
  }

  function renderText(...args) {
    return window.SudokuBitmaps.renderText(...args);
  }

  function drawBitmap(request) {
    return window.SudokuBitmaps.drawBitmap(request);
  }

  // ---- messages --------------------------------------------------------------------------------

  let toastTimer = 0;
  function toast(text) {
    if (!text) return;
    messages.push(text);
    toastBox.textContent = text;
    toastBox.classList.add("shown");
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => toastBox.classList.remove("shown"), 2500);
  }

  // ---- puzzles ---------------------------------------------------------------------------------

  function open(at) {
    if (at < 0 || at >= library.length) return;
    const e = library[at];
    position = at;
    withStrings([e.id, e.volumeId], (id, volume) => call("set_puzzle", id, volume, e.index, volumeSize(e)));
    localStorage.setItem("sudoku.puzzle", e.id);
    document.getElementById("title").textContent = e.name;
    hideBrowser();
    refresh();
    scheduleSave();
  }

  function step(delta) {
    const n = library.length;
    if (n === 0) return;
    open((((position < 0 ? 0 : position) + delta) % n + n) % n);
  }

  const find = (id) => library.findIndex((e) => e.id === id);

  function showBrowser() {
    const list = document.getElementById("puzzles");
    list.textContent = "";
    let variant = null;
    library.forEach((e, i) => {
      if (e.variant !== variant) {
        variant = e.variant;
        const h = document.createElement("h3");
        h.textContent = VARIANTS[variant] || "?";
        list.append(h);
      }
      const b = document.createElement("button");
      b.dataset.index = String(i);
      b.textContent = e.name;
      if (i === position) b.classList.add("current");
      const s = document.createElement("span");
      s.className = "status";
      s.textContent = status(e);
      b.append(s);
      b.addEventListener("click", () => open(i));
      list.append(b);
    });
    browser.hidden = false;
  }

  function hideBrowser() {
    browser.hidden = true;
    canvas.focus({ preventScroll: true });
  }

  // ---- toolbar ---------------------------------------------------------------------------------

  function state() {
    if (!started) return null;
    const s = {
      hasUndo: flag("has_undo"), hasRedo: flag("has_redo"), solved: flag("is_solved"),
      cleared: flag("is_cleared"), errors: call("errors_count"), clearMarks: flag("is_clear_marks"),
      autoFill: flag("is_auto_fill_on"), hintShown: flag("is_assistant_hint_displayed"),
      pencil: flag("key_pencil_mode"), playTime: call("play_time"),
    };
    s.open = s.errors >= 0;
    return s;
  }

  function refresh() {
    const s = state();
    if (!s) return;
    const playing = s.open && !s.solved;
    const enabled = {
      undo: s.hasUndo, redo: s.hasRedo, hint: playing, check: playing && s.errors > 0,
      fix: playing && s.errors > 0, clearMarks: s.clearMarks, autofill: playing,
      restart: s.open && !s.cleared, solve: playing, reveal: playing,
    };
    for (const b of toolbar.querySelectorAll("button[data-command]")) {
      const c = b.dataset.command;
      if (c in enabled) b.disabled = !enabled[c];
    }
    document.getElementById("pencil").hidden = !s.pencil;
    showTime(s);
    markToolbarEdges();
  }

  // The play time, as the desktop's toolbar shows it (h:mm:ss).
  function showTime(s = state()) {
    const box = document.getElementById("time");
    if (!s || !s.open) {
      box.textContent = "";
      return;
    }
    const t = Math.max(0, Math.floor(s.playTime));
    const two = (n) => String(n).padStart(2, "0");
    box.textContent = `${Math.floor(t / 3600)}:${two(Math.floor(t / 60) % 60)}:${two(t % 60)}`;
  }

  // ---- settings: the engine's user defaults that the views read ---------------------------

  function getSetting(key) {
    return withString(key, (p) => flag("get_user_default_bool", p, SETTINGS_DEFAULTS[key] ? 1 : 0));
  }

  // Written to the user defaults, then the views are told (and the page keeps the file).
  function setSetting(key, value) {
    withString(key, (p) => call("set_user_default_bool", p, value ? 1 : 0));
    call("settings_changed");
    scheduleSave();
  }

  function showSettings() {
    for (const box of settingsBox.querySelectorAll("input[data-setting]")) box.checked = getSetting(box.dataset.setting);
    settingsBox.hidden = false;
  }

  function hideSettings() {
    settingsBox.hidden = true;
    canvas.focus({ preventScroll: true });
  }

  // A board with wrong entries shows them first: a hint built on them would mislead.
  function hint() {
    if (flag("is_assistant_hint_displayed")) {
      call("show_assistant", 0);
      return;
    }
    if (call("errors_count") > 0) {
      call("show_errors");
      return;
    }
    if (call("next_move_hint_category") >= 0) call("show_assistant", 1);
    else toast(localized("SudAssistantNoHint"));
  }

  // "Show me this cell": the selected cell's digit from the solution as the hint (its Accept
  // places it); for a given, a filled cell or none selected, a message says why not.
  const REVEAL_MESSAGES = [null, "SudAssistantRevealNoCell", "SudAssistantRevealGiven", "SudAssistantRevealFilled",
    "SudAssistantRevealNoSolution"];
  function reveal() {
    const result = call("reveal_selected_cell");
    if (result !== 0) toast(localized(REVEAL_MESSAGES[result > 0 && result < REVEAL_MESSAGES.length ? result : 1]));
  }

  const commands = {
    browse: showBrowser, closeBrowser: hideBrowser, prev: () => step(-1), next: () => step(1),
    undo: () => call("undo"), redo: () => call("redo"), hint, reveal, check: () => call("show_errors"),
    fix: () => call("fix_errors"), restart: () => call("restart"), solve: () => call("solve"),
    clearMarks: () => call("clear_marks"), autofill: () => call("autofill_marks"),
    settings: showSettings, closeSettings: hideSettings,
  };

  function command(name) {
    const c = commands[name];
    if (!c) throw new Error(`no command ${name}`);
    if (!started) return;
    c();
    refresh();
    scheduleSave();
  }

  // ---- keys ------------------------------------------------------------------------------------

  // 1 to 9 for their keys, 10 to 16 for A to G; 0 for any other key.
  function digitOfKey(k) {
    if (k.length !== 1) return 0;
    const c = k.toUpperCase();
    if (c >= "1" && c <= "9") return c.charCodeAt(0) - 48;
    if (c >= "A" && c <= "G") return c.charCodeAt(0) - 65 + 10;
    return 0;
  }

  // A key of the board: it presses the pad's button a finger would. True when handled.
  function key(name) {
    if (!started) return false;
    switch (name) {
      case "ArrowUp": call("key_move", 0, -1); break;
      case "ArrowDown": call("key_move", 0, 1); break;
      case "ArrowLeft": call("key_move", -1, 0); break;
      case "ArrowRight": call("key_move", 1, 0); break;
      case "Backspace":
      case "Delete": call("key_erase"); break;
      case "p":
      case "P": call("key_pencil"); break;
      case "h":
      case "H": command("hint"); return true;
      case "Enter": call("key_hint_button", 1); break;
      case "Escape": call("key_hint_button", 0); break;
      default: {
        const digit = digitOfKey(name);
        if (digit < 1) return false;
        call("key_digit", digit);
      }
    }
    refresh();
    return true;
  }

  function onKeyDown(ev) {
    if (!browser.hidden || !settingsBox.hidden) {
      if (ev.key === "Escape") {
        hideBrowser();
        hideSettings();
      }
      return;
    }
    if (ev.ctrlKey || ev.metaKey) {
      const k = ev.key.toLowerCase();
      if (k === "z" && !ev.shiftKey) command("undo");
      else if (k === "y" || (k === "z" && ev.shiftKey)) command("redo");
      else return;
      ev.preventDefault();
      return;
    }
    if (ev.altKey) return;
    // Shift+H shows the selected cell's digit, as on the desktop.
    if (ev.shiftKey && (ev.key === "H" || ev.key === "h")) {
      command("reveal");
      ev.preventDefault();
      return;
    }
    // The number pad's digits arrive as digits (with Num Lock), its arrows as arrows.
    if (key(ev.key)) ev.preventDefault();
  }

  // ---- touches ---------------------------------------------------------------------------------

  // Page coordinates to frame pixels.
  function framePoint(ev) {
    const r = canvas.getBoundingClientRect();
    return {
      x: ((ev.clientX - r.left) * geometry.width) / Math.max(1, r.width),
      y: ((ev.clientY - r.top) * geometry.height) / Math.max(1, r.height),
    };
  }

  function touches(phase, list) {
    const n = list.length;
    if (!started || n === 0) return;
    const ids = M._malloc(4 * n), xs = M._malloc(4 * n), ys = M._malloc(4 * n);
    list.forEach((t, i) => {
      M.HEAP32[(ids >> 2) + i] = t.id;
      M.HEAPF32[(xs >> 2) + i] = t.x;
      M.HEAPF32[(ys >> 2) + i] = t.y;
    });
    call("touches", phase, n, ids, xs, ys);
    M._free(ids);
    M._free(xs);
    M._free(ys);
    if (phase >= 2) refresh();
  }

  const active = new Set();
  function onPointer(phase) {
    return (ev) => {
      if (phase === 0) {
        if (ev.button !== undefined && ev.button > 0) return;
        canvas.setPointerCapture(ev.pointerId);
        canvas.focus({ preventScroll: true });
        active.add(ev.pointerId);
      } else if (!active.has(ev.pointerId)) {
        return;
      }
      if (phase >= 2) active.delete(ev.pointerId);
      ev.preventDefault();
      touches(phase, [{ id: ev.pointerId, ...framePoint(ev) }]);
    };
  }

  // Ctrl + wheel (a trackpad's pinch) is sent as the view's own pinch: two fingers around
  // the pointer move apart or together.
  function onWheel(ev) {
    if (!ev.ctrlKey) return;
    ev.preventDefault();
    const p = framePoint(ev);
    const d0 = 60 * geometry.density;
    const d1 = d0 * Math.exp(-ev.deltaY / 200);
    const fingers = (d) => [{ id: 9001, x: p.x - d, y: p.y }, { id: 9002, x: p.x + d, y: p.y }];
    touches(0, fingers(d0));
    touches(1, fingers((d0 + d1) / 2));
    touches(1, fingers(d1));
    touches(2, fingers(d1));
  }

  // The toolbar scrolls sideways where the window is narrower than its buttons: each edge
  // fades while more of the toolbar lies beyond it, and the mouse wheel scrolls it.
  function markToolbarEdges() {
    const beyond = toolbar.scrollWidth - toolbar.clientWidth - toolbar.scrollLeft;
    toolbar.classList.toggle("more-left", toolbar.scrollLeft > 1);
    toolbar.classList.toggle("more-right", beyond > 1);
  }

  function onToolbarWheel(ev) {
    if (ev.ctrlKey || Math.abs(ev.deltaY) <= Math.abs(ev.deltaX)) return;
    ev.preventDefault();
    toolbar.scrollLeft += ev.deltaY;
  }

  // ---- frames and the page's life --------------------------------------------------------------

  function tick() {
    if (started && !hidden) {
      const t0 = performance.now();
      const drew = call("frame") !== 0;
      const ms = performance.now() - t0;
      stats.frames++;
      stats.lastFrameMs = ms;
      if (drew) {
        stats.drawn++;
        stats.drawnMs += ms;
        if (!stats.firstFrameMs) stats.firstFrameMs = performance.now();
      } else {
        stats.restMs += ms;
      }
    }
    requestAnimationFrame(tick);
  }

  function onVisibility() {
    if (!started) return;
    if (document.visibilityState === "hidden" && !hidden) {
      hidden = true;
      call("pause");  // everything saves, as when an application goes to the background
      syncfs(false);
    } else if (document.visibilityState === "visible" && hidden) {
      hidden = false;
      call("resume");
    }
  }

  async function boot() {
    await Promise.all(["normal", "bold"].flatMap((w) =>
      ['"Liberation Sans"', '"Liberation Sans Narrow"'].map((f) => document.fonts.load(`${w} 16px ${f}`).catch(() => null))));
    geometry = measure();
    applyCanvasSize();
    M = await window.createSudokuCore({
      canvas,
      webHost: { hostCall, renderText, drawBitmap },
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
    });
    M.FS.mkdir(DATA);
    M.FS.mount(M.IDBFS, {}, DATA);
    await syncfs(true);
    loadStrings();
    loadLibrary();
    installLibrary();
    await window.SudokuBitmaps.loadDrawables(M.FS, "/res/drawable");
    withStrings([DATA, "/res"], (data, res) => call("start", data, res));
    const wanted = new URLSearchParams(location.search).get("puzzle") || localStorage.getItem("sudoku.puzzle");
    const first = Math.max(0, wanted ? find(wanted) : 0);
    const e = library[first];
    position = first;
    withStrings([e.id, e.volumeId], (id, volume) => call("set_puzzle", id, volume, e.index, volumeSize(e)));
    document.getElementById("title").textContent = e.name;
    call("renderer_init", geometry.width, geometry.height);
    started = true;
    document.getElementById("loading").remove();
    refresh();
    await syncfs(false);

    for (const b of toolbar.querySelectorAll("button[data-command]")) {
      b.addEventListener("click", () => command(b.dataset.command));
    }
    browser.querySelector("[data-command=closeBrowser]").addEventListener("click", hideBrowser);
    settingsBox.querySelector("[data-command=closeSettings]").addEventListener("click", hideSettings);
    for (const box of settingsBox.querySelectorAll("input[data-setting]")) {
      box.addEventListener("change", () => setSetting(box.dataset.setting, box.checked));
    }
    setInterval(() => showTime(), 1000);
    document.addEventListener("keydown", onKeyDown);
    canvas.addEventListener("pointerdown", onPointer(0));
    canvas.addEventListener("pointermove", onPointer(1));
    canvas.addEventListener("pointerup", onPointer(2));
    canvas.addEventListener("pointercancel", onPointer(3));
    canvas.addEventListener("wheel", onWheel, { passive: false });
    toolbar.addEventListener("wheel", onToolbarWheel, { passive: false });
    toolbar.addEventListener("scroll", markToolbarEdges, { passive: true });
    window.addEventListener("resize", markToolbarEdges);
    canvas.addEventListener("contextmenu", (ev) => ev.preventDefault());
    window.addEventListener("resize", onResize);
    document.addEventListener("visibilitychange", onVisibility);
    window.addEventListener("pagehide", () => {
      if (started && !hidden) {
        hidden = true;
        call("pause");
      }
      syncfs(false);
    });
    canvas.focus({ preventScroll: true });
    requestAnimationFrame(tick);
  }

  // ---- the interface for tests -----------------------------------------------------------------

  function controlFrame(control, id) {
    if (!started) return null;
    const out = M._malloc(16);
    try {
      if (!call("control_frame", control, id, out)) return null;
      const [x, y, width, height] = M.HEAP32.subarray(out >> 2, (out >> 2) + 4);
      // Frame pixels to page coordinates.
      const r = canvas.getBoundingClientRect();
      const sx = r.width / geometry.width, sy = r.height / geometry.height;
      return { x, y, width, height, page: { x: r.left + (x + width / 2) * sx, y: r.top + (y + height / 2) * sy } };
    } finally {
      M._free(out);
    }
  }

  const ready = boot().catch((e) => {
    console.error("the game cannot start", e);
    document.getElementById("loading").textContent = `The game cannot start: ${e}`;
    throw e;
  });

  window.sudokuHost = {
    ready, Control, state, command, key, open, step, controlFrame, saveNow, stats, messages,
    get library() { return library; },
    get position() { return position; },
    get geometry() { return geometry; },
    status: (i) => status(library[i]),
    cursorCell: () => call("cursor_cell"),
    cellValue: (cell) => call("cell_value", cell),
    cellMarks: (cell) => call("cell_marks", cell),
    frame: () => call("frame") !== 0,
    // The assistant's next move asked for (what the Hint button asks first): its category
    // (-1 none) and the milliseconds the request took.
    requestHint: () => {
      const t0 = performance.now();
      const category = call("next_move_hint_category");
      return { category, ms: performance.now() - t0 };
    },
    // The next move shown and accepted, as Hint then the panel's right-hand button do:
    // More through the hint's levels, then Accept. False when no hint was accepted.
    acceptHint: () => {
      call("show_assistant", 1);
      let presses = 0;
      while (flag("is_assistant_hint_displayed") && presses < 16 && flag("key_hint_button", 1)) ++presses;
      refresh();
      return presses > 0 && !flag("is_assistant_hint_displayed");
    },
    resetStats: () => {
      for (const k of ["frames", "drawn", "drawnMs", "restMs"]) stats[k] = 0;
    },
    getSetting, setSetting,
  };
})();
