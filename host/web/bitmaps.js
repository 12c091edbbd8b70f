// The bitmap service and text renderer of the web host: the core asks for text, shapes
// and drawables; they are drawn on a 2D canvas and handed back as premultiplied RGBA
// (red, green, blue, alpha), row after row from the top, as the Java host delivers them.
"use strict";

(function (global) {
  // The request kinds, in the core's order (VxGenGuiBitmapRequest::Kind).
  const Kind = {
    TextInRect: 0, CharCenteredInRect: 1, RoundedRect: 2, RoundedRectAlt: 3, Circle: 4,
    CircleGradient: 5, X: 6, Star: 7, Line: 8, LineAlt: 9, Drawable: 10,
  };
  const MAX_SIDE = 32767;

  function makeCanvas(w, h) {
    const c = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(w, h) : document.createElement("canvas");
    c.width = w;
    c.height = h;
    return c;
  }

  let scratch = null;
  function context(w, h) {
    if (!scratch) scratch = makeCanvas(Math.max(1, w), Math.max(1, h));
    if (scratch.width !== w || scratch.height !== h) {
      scratch.width = w;
      scratch.height = h;
    }
    const ctx = scratch.getContext("2d", { willReadFrequently: true });
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = "source-over";
    ctx.globalAlpha = 1;
    ctx.clearRect(0, 0, w, h);
    return ctx;
  }

  function drawable(w, h) {
    return w > 0 && h > 0 && w <= MAX_SIDE && h <= MAX_SIDE;
  }

  // The canvas's straight-alpha pixels, premultiplied.
  function deliver(ctx, w, h) {
    const data = ctx.getImageData(0, 0, w, h).data;
    const out = new Uint8Array(data.length);
    for (let i = 0; i < data.length; i += 4) {
      const a = data[i + 3];
      out[i] = Math.round((data[i] * a) / 255);
      out[i + 1] = Math.round((data[i + 1] * a) / 255);
      out[i + 2] = Math.round((data[i + 2] * a) / 255);
      out[i + 3] = a;
    }
    return { width: w, height: h, pixels: out };
  }

  const unit = (v) => (Number.isNaN(v) ? 0 : Math.max(0, Math.min(1, v)));
  function css(c) {
    return `rgba(${Math.round(unit(c.r) * 255)},${Math.round(unit(c.g) * 255)},${Math.round(unit(c.b) * 255)},${unit(c.a)})`;
  }

  // The faces the views name, as the native engine maps them: Arial and Helvetica to
  // Liberation Sans, "Arial Narrow" to Liberation Sans Narrow, bold where the name says so.
  function cssFont(name, px) {
    let base = String(name || "").split("/").pop().replace(/\.(ttf|otf|TTF)$/, "").toLowerCase();
    const bold = /bold/.test(base);
    const narrow = /narrow/.test(base);
    const family = narrow ? '"Liberation Sans Narrow", "Arial Narrow", sans-serif'
                          : '"Liberation Sans", Arial, Helvetica, sans-serif';
    return `${bold ? "bold " : ""}${px}px ${family}`;
  }

  // Lines split at line breaks, then wrapped at spaces to width (0: no wrapping); with
  // breakWords a word wider than the line is broken where it overflows.
  function wrap(ctx, text, width, breakWords) {
    const lines = [];
    const fits = (s) => ctx.measureText(s).width <= width;
    for (const paragraph of text.split("\n")) {
      if (width <= 0 || fits(paragraph)) {
        lines.push(paragraph);
        continue;
      }
      let line = "";
      let first = true;
      for (const word of paragraph.split(" ")) {
        const candidate = first ? word : line + " " + word;
        first = false;
        if (fits(candidate) || line === "") {
          if (!breakWords || fits(candidate)) {
            line = candidate;
            continue;
          }
        }
        if (breakWords && !fits(word)) {
          if (line !== "") lines.push(line);
          line = "";
          for (const ch of word) {
            if (line !== "" && !fits(line + ch)) {
              lines.push(line);
              line = "";
            }
            line += ch;
          }
          continue;
        }
        lines.push(line);
        line = word;
      }
      lines.push(line);
    }
    return lines;
  }

  function metrics(ctx) {
    const m = ctx.measureText("Xg");
    return { ascent: m.fontBoundingBoxAscent, descent: m.fontBoundingBoxDescent };
  }

  function paintText(ctx, text, x, baseline, fontSize, fill, stroke) {
    if (!text) return;
    if (stroke.a > 0) {
      ctx.strokeStyle = css(stroke);
      ctx.lineWidth = Math.max(1, fontSize / 10);
      ctx.lineJoin = "round";
      ctx.lineCap = "butt";
      ctx.strokeText(text, x, baseline);
    }
    ctx.fillStyle = css(fill);
    ctx.fillText(text, x, baseline);
  }

  function measureContext(font) {
    const ctx = context(1, 1);
    ctx.font = font;
    return ctx;
  }

  function textInRect(q) {
    if (q.fontSize <= 0) return null;
    const font = cssFont(q.font, q.fontSize);
    let ctx = measureContext(font);
    const lines = wrap(ctx, q.text, q.width, false);
    const m = metrics(ctx);
    const lineHeight = Math.ceil(m.ascent + m.descent);
    const widths = lines.map((l) => ctx.measureText(l).width);
    const w = q.width > 0 ? q.width : Math.ceil(Math.max(0, ...widths));
    const h = q.height > 0 ? q.height : lineHeight * lines.length;
    if (!drawable(w, h)) return null;
    ctx = context(w, h);
    ctx.font = font;
    ctx.textBaseline = "alphabetic";
    let top = 0;
    lines.forEach((line, i) => {
      const x = q.alignment === 0 ? (w - widths[i]) / 2 : q.alignment > 0 ? w - widths[i] : 0;
      paintText(ctx, line, x, top + m.ascent, q.fontSize, q.color, q.color2);
      top += lineHeight;
    });
    return deliver(ctx, w, h);
  }

  // The text's ink centred in width x height.
  function charCentered(q) {
    if (q.fontSize <= 0 || !drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    ctx.font = cssFont(q.font, q.fontSize);
    ctx.textBaseline = "alphabetic";
    const m = ctx.measureText(q.text);
    const inkWidth = m.actualBoundingBoxLeft + m.actualBoundingBoxRight;
    const inkHeight = m.actualBoundingBoxAscent + m.actualBoundingBoxDescent;
    const x = (q.width - inkWidth) / 2 + m.actualBoundingBoxLeft;
    const baseline = (q.height - inkHeight) / 2 + m.actualBoundingBoxAscent;
    paintText(ctx, q.text, x, baseline, q.fontSize, q.color, q.color2);
    return deliver(ctx, q.width, q.height);
  }

  function stroke(ctx, color, width) {
    if (width <= 0) return;
    ctx.strokeStyle = css(color);
    ctx.lineWidth = width;
    ctx.lineCap = "butt";
    ctx.lineJoin = "miter";
    ctx.stroke();
  }

  // A rounded rectangle with elliptic corners rx x ry.
  function roundedPath(ctx, x, y, w, h, rx, ry) {
    ctx.beginPath();
    ctx.moveTo(x + rx, y);
    ctx.lineTo(x + w - rx, y);
    ctx.ellipse(x + w - rx, y + ry, rx, ry, 0, -Math.PI / 2, 0);
    ctx.lineTo(x + w, y + h - ry);
    ctx.ellipse(x + w - rx, y + h - ry, rx, ry, 0, 0, Math.PI / 2);
    ctx.lineTo(x + rx, y + h);
    ctx.ellipse(x + rx, y + h - ry, rx, ry, 0, Math.PI / 2, Math.PI);
    ctx.lineTo(x, y + ry);
    ctx.ellipse(x + rx, y + ry, rx, ry, 0, Math.PI, (3 * Math.PI) / 2);
    ctx.closePath();
  }

  function roundedRect(q, shaded) {
    if (!drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    const inset = Math.max(0, q.strokeWidth) / 2;
    const w = q.width - 2 * inset;
    const h = q.height - 2 * inset;
    const rx = Math.max(0, Math.min(q.radiusX - inset, w / 2));
    const ry = Math.max(0, Math.min(q.radiusY - inset, h / 2));
    roundedPath(ctx, inset, inset, w, h, rx, ry);
    if (shaded) {
      const k = 0.35;
      const f = q.color;
      const top = { a: f.a, r: unit(f.r) + (1 - unit(f.r)) * k, g: unit(f.g) + (1 - unit(f.g)) * k, b: unit(f.b) + (1 - unit(f.b)) * k };
      const gradient = ctx.createLinearGradient(0, 0, 0, q.height);
      gradient.addColorStop(0, css(top));
      gradient.addColorStop(1, css(f));
      ctx.fillStyle = gradient;
    } else {
      ctx.fillStyle = css(q.color);
    }
    ctx.fill();
    stroke(ctx, q.color2, q.strokeWidth);
    return deliver(ctx, q.width, q.height);
  }

  function circlePath(ctx, q) {
    ctx.beginPath();
    ctx.arc(q.width / 2, q.height / 2, Math.max(0, q.radiusX), 0, 2 * Math.PI);
  }

  function circle(q, gradient) {
    if (!drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    circlePath(ctx, q);
    if (gradient) {
      if (q.radiusX > 0) {
        const g = ctx.createRadialGradient(q.width / 2, q.height / 2, 0, q.width / 2, q.height / 2, q.radiusX);
        g.addColorStop(0, css(q.color));
        g.addColorStop(1, css(q.color2));
        ctx.fillStyle = g;
        ctx.fill();
      }
    } else {
      ctx.fillStyle = css(q.color);
      ctx.fill();
    }
    stroke(ctx, q.color2, q.strokeWidth);
    return deliver(ctx, q.width, q.height);
  }

  function cross(q) {
    if (!drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    const size = q.radiusX;
    const x = (q.width - size) / 2;
    const y = (q.height - size) / 2;
    if (q.strokeWidth > 0) {
      ctx.strokeStyle = css(q.color);
      ctx.lineWidth = q.strokeWidth;
      ctx.lineCap = "round";
      ctx.lineJoin = "round";
      ctx.beginPath();
      ctx.moveTo(x, y);
      ctx.lineTo(x + size, y + size);
      ctx.moveTo(x + size, y);
      ctx.lineTo(x, y + size);
      ctx.stroke();
    }
    return deliver(ctx, q.width, q.height);
  }

  function star(q) {
    if (!drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    const outer = Math.min(q.width, q.height) / 2;
    const inner = outer * 0.381966;
    ctx.beginPath();
    for (let i = 0; i < 10; ++i) {
      const angle = -Math.PI / 2 + (i * Math.PI) / 5;
      const r = i % 2 === 1 ? inner : outer;
      const px = q.width / 2 + r * Math.cos(angle);
      const py = q.height / 2 + r * Math.sin(angle);
      if (i === 0) ctx.moveTo(px, py);
      else ctx.lineTo(px, py);
    }
    ctx.closePath();
    ctx.fillStyle = css(q.color);
    ctx.fill();
    return deliver(ctx, q.width, q.height);
  }

  function line(q, cap) {
    if (!drawable(q.width, q.height)) return null;
    const ctx = context(q.width, q.height);
    if (q.strokeWidth > 0) {
      ctx.strokeStyle = css(q.color);
      ctx.lineWidth = q.strokeWidth;
      ctx.lineCap = cap;
      ctx.beginPath();
      ctx.moveTo(q.from.x, q.from.y);
      ctx.lineTo(q.to.x, q.to.y);
      ctx.stroke();
    }
    return deliver(ctx, q.width, q.height);
  }

  // The drawables, decoded once when the page starts (name -> ImageBitmap).
  const drawables = new Map();

  function drawableBitmap(q) {
    const image = drawables.get(q.text);
    if (!image) {
      console.warn(`bitmap service: drawable ${q.text} not found`);
      return null;
    }
    if (!drawable(image.width, image.height)) return null;
    const ctx = context(image.width, image.height);
    ctx.drawImage(image, 0, 0);
    if (q.flag) {
      ctx.globalCompositeOperation = "source-in";
      ctx.fillStyle = "#fff";
      ctx.fillRect(0, 0, image.width, image.height);
    }
    return deliver(ctx, image.width, image.height);
  }

  function drawBitmap(q) {
    switch (q.kind) {
      case Kind.TextInRect: return textInRect(q);
      case Kind.CharCenteredInRect: return charCentered(q);
      case Kind.RoundedRect: return roundedRect(q, false);
      case Kind.RoundedRectAlt: return roundedRect(q, true);
      case Kind.Circle: return circle(q, false);
      case Kind.CircleGradient: return circle(q, true);
      case Kind.X: return cross(q);
      case Kind.Star: return star(q);
      case Kind.Line: return line(q, "butt");
      case Kind.LineAlt: return line(q, "round");
      case Kind.Drawable: return drawableBitmap(q);
      default: return null;
    }
  }

  // The engine's own labels: white text (the sprite's colour tints it) laid out in the box
  // (0: as large as the text), lines wrapped at spaces and long words broken, lines that do
  // not fit a box of fixed height dropped. alignment 0 left, 1 centre, 2 right;
  // verticalAlignment 0 top, 1 centre, 2 bottom.
  function renderText(text, font, pixelSize, boxWidth, boxHeight, alignment, verticalAlignment) {
    const cssName = cssFont(font, pixelSize);
    let ctx = measureContext(cssName);
    const lines = wrap(ctx, text, boxWidth, true);
    const m = metrics(ctx);
    const lineHeight = m.ascent + m.descent;
    const widths = lines.map((l) => ctx.measureText(l).width);
    const w = Math.max(1, Math.ceil(boxWidth > 0 ? boxWidth : Math.max(0, ...widths)));
    const h = Math.max(1, Math.ceil(boxHeight > 0 ? boxHeight : lines.length * lineHeight));
    if (!drawable(w, h)) return null;
    let shown = lines.length;
    if (boxHeight > 0) shown = Math.min(shown, Math.max(1, Math.floor(boxHeight / lineHeight)));
    const textHeight = shown * lineHeight;
    let top = 0;
    if (verticalAlignment === 1) top = Math.floor((h - textHeight) / 2);
    if (verticalAlignment === 2) top = h - textHeight;
    ctx = context(w, h);
    ctx.font = cssName;
    ctx.fillStyle = "#fff";
    ctx.textBaseline = "alphabetic";
    for (let i = 0; i < shown; ++i) {
      let x = 0;
      if (alignment === 1) x = Math.floor((w - widths[i]) / 2);
      if (alignment === 2) x = w - widths[i];
      ctx.fillText(lines[i], x, Math.round(top + i * lineHeight + m.ascent));
    }
    return deliver(ctx, w, h);
  }

  // Decodes every drawable of the module's file system folder (NAME.png).
  async function loadDrawables(FS, folder) {
    let names = [];
    try {
      names = FS.readdir(folder).filter((n) => n.endsWith(".png"));
    } catch (e) {
      return;
    }
    await Promise.all(names.map(async (n) => {
      const bytes = FS.readFile(`${folder}/${n}`);
      const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
      drawables.set(n.slice(0, -4), bitmap);
    }));
  }

  global.SudokuBitmaps = { drawBitmap, renderText, loadDrawables, cssFont, Kind };
})(typeof window !== "undefined" ? window : globalThis);
