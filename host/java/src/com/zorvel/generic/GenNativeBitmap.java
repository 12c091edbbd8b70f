package com.zorvel.generic;

import java.awt.AlphaComposite;
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Font;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.RadialGradientPaint;
import java.awt.RenderingHints;
import java.awt.Shape;
import java.awt.font.FontRenderContext;
import java.awt.font.GlyphVector;
import java.awt.font.LineMetrics;
import java.awt.geom.Ellipse2D;
import java.awt.geom.Line2D;
import java.awt.geom.Path2D;
import java.awt.geom.Rectangle2D;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.awt.image.DataBufferInt;
import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import javax.imageio.ImageIO;

/**
 * The host's bitmap service. The native core calls these static methods to have text,
 * shapes and drawable resources drawn; each draws into a bitmap with Java2D,
 * antialiased, and hands its pixels back through {@link #nativeInitBitmapDC} before it
 * returns: width x height pixels, row after row from the top, four bytes each (red,
 * green, blue, alpha, alpha premultiplied). Colours arrive as alpha, red, green, blue in
 * 0..1. A drawing that cannot be made (a size of 0, a missing font or drawable) delivers
 * nothing.
 *
 * Coordinates are those of the bitmap, origin at its top-left corner. Fonts are mapped
 * as the native engine maps them: the Arial and Helvetica faces to Liberation Sans,
 * "Arial Narrow" to Liberation Sans Narrow, a name that is itself a font file to that
 * file, anything else to the regular sans face.
 */
public final class GenNativeBitmap {
    private GenNativeBitmap() {}

    /** Receives the finished bitmap (implemented by the native core). */
    public static native void nativeInitBitmapDC(int width, int height, byte[] pixels);

    // ---- the requests -------------------------------------------------------------------

    /**
     * Text wrapped at spaces into width (0: as wide as its longest line); height 0 takes
     * as many lines as the text has, a height cuts the rest off. alignment: -1 left, 0
     * centre, 1 right. A visible stroke colour rims the glyphs under their fill.
     */
    public static void createBitmapForText(String text, String fontName, int fontSize, int alignment, int width,
            int height, float ta, float tr, float tg, float tb, float sa, float sr, float sg, float sb) {
        Font font = font(fontName, fontSize);
        if (font == null || fontSize <= 0 || text == null) return;
        FontRenderContext frc = SCRATCH.getFontRenderContext();
        List<String> lines = wrap(text, font, frc, width);
        LineMetrics lm = font.getLineMetrics("Xg", frc);
        double lineHeight = Math.ceil(lm.getAscent() + lm.getDescent());
        double widest = 0;
        for (String line : lines) widest = Math.max(widest, advance(font, frc, line));
        int w = width > 0 ? width : (int) Math.ceil(widest);
        int h = height > 0 ? height : (int) (lineHeight * lines.size());
        if (!drawable(w, h)) return;
        BufferedImage image = newImage(w, h);
        Graphics2D g = graphics(image);
        double top = 0;
        for (String line : lines) {
            double lw = advance(font, frc, line);
            double x = alignment == 0 ? (w - lw) / 2 : alignment > 0 ? w - lw : 0;
            paintText(g, font, line, x, top + lm.getAscent(), fontSize, color(ta, tr, tg, tb), color(sa, sr, sg, sb));
            top += lineHeight;
        }
        g.dispose();
        deliver(image);
    }

    /** The text's ink centred horizontally and vertically in width x height. */
    public static void createBitmapCharCenteredInRectFillStroke(String text, String fontName, int width, int height,
            float ta, float tr, float tg, float tb, float sa, float sr, float sg, float sb, int fontSize) {
        Font font = font(fontName, fontSize);
        if (font == null || fontSize <= 0 || text == null || !drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        Rectangle2D ink = font.createGlyphVector(g.getFontRenderContext(), text).getVisualBounds();
        double x = (width - ink.getWidth()) / 2 - ink.getX();
        double baseline = (height - ink.getHeight()) / 2 - ink.getY();
        paintText(g, font, text, x, baseline, fontSize, color(ta, tr, tg, tb), color(sa, sr, sg, sb));
        g.dispose();
        deliver(image);
    }

    /** A rounded rectangle filling the bitmap, its stroke lying inside the edge. */
    public static void createRoundedRectBitmapFillStroke(float radiusX, float radiusY, int width, int height,
            float fa, float fr, float fg, float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        roundedRect(false, radiusX, radiusY, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb), strokeWidth);
    }

    /** The same, its fill shaded from lighter at the top to the fill colour at the bottom. */
    public static void createRoundedRectBitmapFillStrokeAlt(float radiusX, float radiusY, int width, int height,
            float fa, float fr, float fg, float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        roundedRect(true, radiusX, radiusY, width, height, color(fa, fr, fg, fb), color(sa, sr, sg, sb), strokeWidth);
    }

    /** A circle of radius centred in the bitmap; the stroke is centred on the circle. */
    public static void createCircleBitmapFillStroke(float radius, int width, int height, float fa, float fr,
            float fg, float fb, float sa, float sr, float sg, float sb, float strokeWidth) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        Shape circle = circle(width, height, radius);
        g.setColor(color(fa, fr, fg, fb));
        g.fill(circle);
        stroke(g, circle, color(sa, sr, sg, sb), strokeWidth);
        g.dispose();
        deliver(image);
    }

    /** A disc shaded from the first colour at the centre to the second at the rim. */
    public static void createCircleBitmapGradient(float radius, int width, int height, float a1, float r1, float g1,
            float b1, float a2, float r2, float g2, float b2, float strokeWidth) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        Shape circle = circle(width, height, radius);
        Color second = color(a2, r2, g2, b2);
        if (radius > 0) {
            g.setPaint(new RadialGradientPaint(width / 2f, height / 2f, radius, new float[] {0f, 1f},
                    new Color[] {color(a1, r1, g1, b1), second}));
            g.fill(circle);
        }
        stroke(g, circle, second, strokeWidth);
        g.dispose();
        deliver(image);
    }

    /** The two diagonals of a size x size square centred in the bitmap, round ends. */
    public static void createXBitmapStroke(float size, int width, int height, float a, float r, float gr, float b,
            float strokeWidth) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        double x = (width - size) / 2.0;
        double y = (height - size) / 2.0;
        if (strokeWidth > 0) {
            g.setColor(color(a, r, gr, b));
            g.setStroke(new BasicStroke(strokeWidth, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
            g.draw(new Line2D.Double(x, y, x + size, y + size));
            g.draw(new Line2D.Double(x + size, y, x, y + size));
        }
        g.dispose();
        deliver(image);
    }

    /** A filled five-pointed star, point up, as large as the bitmap's shorter side. */
    public static void createStarBitmapFillStroke(int width, int height, float a, float r, float gr, float b) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        double outer = Math.min(width, height) / 2.0;
        double inner = outer * 0.381966;
        Path2D.Double star = new Path2D.Double();
        for (int i = 0; i < 10; ++i) {
            double angle = -Math.PI / 2 + i * Math.PI / 5;
            double rr = i % 2 == 1 ? inner : outer;
            double px = width / 2.0 + rr * Math.cos(angle);
            double py = height / 2.0 + rr * Math.sin(angle);
            if (i == 0) star.moveTo(px, py);
            else star.lineTo(px, py);
        }
        star.closePath();
        g.setColor(color(a, r, gr, b));
        g.fill(star);
        g.dispose();
        deliver(image);
    }

    /** A segment with flat ends. */
    public static void createLineBitmapStroke(int width, int height, float fromX, float fromY, float toX, float toY,
            float lineWidth, float a, float r, float g, float b) {
        line(BasicStroke.CAP_BUTT, width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b));
    }

    /** A segment with round ends. */
    public static void createLineBitmapStrokeAlt(int width, int height, float fromX, float fromY, float toX,
            float toY, float lineWidth, float a, float r, float g, float b) {
        line(BasicStroke.CAP_ROUND, width, height, fromX, fromY, toX, toY, lineWidth, color(a, r, g, b));
    }

    /**
     * The drawable resource "drawable/NAME.png" at its own size; with flag set, as a white
     * silhouette keeping the drawing's alpha (views tint it).
     */
    public static void createDrawableBitmap(String name, boolean flag) {
        File file = drawableFile(name);
        if (file == null) {
            System.err.println("GenNativeBitmap: drawable " + name + " not found");
            return;
        }
        BufferedImage source;
        try {
            source = ImageIO.read(file);
        } catch (java.io.IOException e) {
            source = null;
        }
        if (source == null || !drawable(source.getWidth(), source.getHeight())) return;
        BufferedImage image = newImage(source.getWidth(), source.getHeight());
        Graphics2D g = graphics(image);
        g.drawImage(source, 0, 0, null);
        if (flag) {
            g.setComposite(AlphaComposite.SrcIn);
            g.setColor(Color.WHITE);
            g.fillRect(0, 0, image.getWidth(), image.getHeight());
        }
        g.dispose();
        deliver(image);
    }

    // ---- resources ------------------------------------------------------------------------

    private static final List<File> RESOURCE_DIRS = new ArrayList<>();
    private static final List<File> FONT_DIRS = new ArrayList<>();

    static {
        String property = System.getProperty("sudoku.resources");
        if (property != null && !property.isEmpty()) RESOURCE_DIRS.add(new File(property));
        String env = System.getenv("SUDOKU_RESOURCE_DIR");
        if (env != null && !env.isEmpty()) RESOURCE_DIRS.add(new File(env));
        String fonts = System.getenv("SUDOKU_FONT_DIR");
        if (fonts != null && !fonts.isEmpty()) FONT_DIRS.add(new File(fonts));
        FONT_DIRS.add(new File("/usr/share/fonts/truetype/liberation"));
    }

    /** Adds a folder searched for "drawable/NAME.png" and "fonts/FILE" (after the others). */
    public static synchronized void addResourceDirectory(String directory) {
        File dir = new File(directory);
        if (!RESOURCE_DIRS.contains(dir)) RESOURCE_DIRS.add(dir);
    }

    private static synchronized File resourceFile(String relative) {
        for (File dir : RESOURCE_DIRS) {
            File f = new File(dir, relative);
            if (f.isFile()) return f;
        }
        return null;
    }

    private static File drawableFile(String name) {
        if (name == null || name.isEmpty() || name.contains("/")) return null;
        return resourceFile("drawable/" + name + ".png");
    }

    // The faces the views name and the Liberation files that stand in for them.
    private static final Map<String, String> FACES = Map.of(
            "arial", "LiberationSans-Regular.ttf",
            "arial bold", "LiberationSans-Bold.ttf",
            "arial-boldmt", "LiberationSans-Bold.ttf",
            "arial narrow", "LiberationSansNarrow-Regular.ttf",
            "arial narrow bold", "LiberationSansNarrow-Bold.ttf",
            "helvetica", "LiberationSans-Regular.ttf",
            "helvetica bold", "LiberationSans-Bold.ttf",
            "helvetica-bold", "LiberationSans-Bold.ttf");
    private static final String DEFAULT_FACE = "LiberationSans-Regular.ttf";
    private static final Map<String, Font> FONTS = new HashMap<>();

    private static String baseName(String name) {
        String s = name.substring(name.lastIndexOf('/') + 1);
        for (String ext : new String[] {".ttf", ".otf", ".TTF"}) {
            if (s.length() > ext.length() && s.endsWith(ext)) s = s.substring(0, s.length() - ext.length());
        }
        return s.toLowerCase(Locale.ROOT);
    }

    private static File mappedFile(String file) {
        File f = resourceFile("fonts/" + file);
        if (f != null) return f;
        for (File dir : FONT_DIRS) {
            File candidate = new File(dir, file);
            if (candidate.isFile()) return candidate;
        }
        return null;
    }

    private static File fontFile(String name) {
        if (name == null) name = "";
        String face = FACES.get(baseName(name));
        if (face != null) return mappedFile(face);
        if (!name.isEmpty()) {
            File direct = new File(name);
            if (direct.isFile()) return direct;
            if (!name.startsWith("/")) {
                File found = resourceFile(name);
                if (found != null) return found;
            }
        }
        return mappedFile(DEFAULT_FACE);
    }

    private static synchronized Font font(String name, int size) {
        File file = fontFile(name);
        if (file == null) return null;
        Font base = FONTS.get(file.getPath());
        if (base == null) {
            try {
                base = Font.createFont(Font.TRUETYPE_FONT, file);
            } catch (Exception e) {
                System.err.println("GenNativeBitmap: font " + file + " cannot be opened");
                return null;
            }
            FONTS.put(file.getPath(), base);
        }
        return base.deriveFont((float) size);
    }

    // ---- drawing --------------------------------------------------------------------------

    private static final int MAX_SIDE = 32767;
    private static final Graphics2D SCRATCH = graphics(new BufferedImage(1, 1, BufferedImage.TYPE_INT_ARGB_PRE));

    private static boolean drawable(int width, int height) {
        return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
    }

    private static BufferedImage newImage(int width, int height) {
        return new BufferedImage(width, height, BufferedImage.TYPE_INT_ARGB_PRE);
    }

    private static Graphics2D graphics(BufferedImage image) {
        Graphics2D g = image.createGraphics();
        g.setRenderingHint(RenderingHints.KEY_ANTIALIASING, RenderingHints.VALUE_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_TEXT_ANTIALIASING, RenderingHints.VALUE_TEXT_ANTIALIAS_ON);
        g.setRenderingHint(RenderingHints.KEY_FRACTIONALMETRICS, RenderingHints.VALUE_FRACTIONALMETRICS_ON);
        g.setRenderingHint(RenderingHints.KEY_STROKE_CONTROL, RenderingHints.VALUE_STROKE_PURE);
        g.setRenderingHint(RenderingHints.KEY_RENDERING, RenderingHints.VALUE_RENDER_QUALITY);
        return g;
    }

    private static float unit(float v) {
        return Float.isNaN(v) ? 0f : Math.max(0f, Math.min(1f, v));
    }

    private static Color color(float a, float r, float g, float b) {
        return new Color(unit(r), unit(g), unit(b), unit(a));
    }

    private static double advance(Font font, FontRenderContext frc, String text) {
        return text.isEmpty() ? 0 : font.getStringBounds(text, frc).getWidth();
    }

    // Lines split at line breaks, then wrapped at spaces to width (0: no wrapping); a word
    // wider than the line keeps a line of its own.
    private static List<String> wrap(String text, Font font, FontRenderContext frc, int width) {
        List<String> lines = new ArrayList<>();
        for (String paragraph : text.split("\n", -1)) {
            String line = "";
            boolean first = true;
            for (String word : paragraph.split(" ", -1)) {
                String candidate = first ? word : line + " " + word;
                if (width > 0 && !first && !line.isEmpty() && advance(font, frc, candidate) > width) {
                    lines.add(line);
                    line = word;
                } else {
                    line = candidate;
                }
                first = false;
            }
            lines.add(line);
        }
        return lines;
    }

    private static void paintText(Graphics2D g, Font font, String text, double x, double baseline, int fontSize,
            Color fill, Color stroke) {
        if (text.isEmpty()) return;
        GlyphVector glyphs = font.createGlyphVector(g.getFontRenderContext(), text);
        Shape outline = glyphs.getOutline((float) x, (float) baseline);
        if (stroke.getAlpha() > 0) {
            g.setColor(stroke);
            g.setStroke(new BasicStroke((float) Math.max(1.0, fontSize / 10.0), BasicStroke.CAP_BUTT,
                    BasicStroke.JOIN_ROUND));
            g.draw(outline);
        }
        g.setColor(fill);
        g.fill(outline);
    }

    private static void stroke(Graphics2D g, Shape shape, Color color, float width) {
        if (width <= 0) return;
        g.setColor(color);
        g.setStroke(new BasicStroke(width, BasicStroke.CAP_BUTT, BasicStroke.JOIN_MITER));
        g.draw(shape);
    }

    private static Shape circle(int width, int height, float radius) {
        double r = Math.max(0, radius);
        return new Ellipse2D.Double(width / 2.0 - r, height / 2.0 - r, 2 * r, 2 * r);
    }

    private static void roundedRect(boolean shaded, float radiusX, float radiusY, int width, int height, Color fill,
            Color strokeColor, float strokeWidth) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        double inset = Math.max(0, strokeWidth) / 2;
        double w = width - 2 * inset;
        double h = height - 2 * inset;
        double rx = Math.max(0, Math.min(radiusX - inset, w / 2));
        double ry = Math.max(0, Math.min(radiusY - inset, h / 2));
        Shape shape = new RoundRectangle2D.Double(inset, inset, w, h, 2 * rx, 2 * ry);
        if (shaded) {
            float k = 0.35f;
            Color top = new Color(fill.getRed() / 255f + (1 - fill.getRed() / 255f) * k,
                    fill.getGreen() / 255f + (1 - fill.getGreen() / 255f) * k,
                    fill.getBlue() / 255f + (1 - fill.getBlue() / 255f) * k, fill.getAlpha() / 255f);
            g.setPaint(new GradientPaint(0, 0, top, 0, height, fill));
        } else {
            g.setColor(fill);
        }
        g.fill(shape);
        stroke(g, shape, strokeColor, strokeWidth);
        g.dispose();
        deliver(image);
    }

    private static void line(int cap, int width, int height, float fromX, float fromY, float toX, float toY,
            float lineWidth, Color color) {
        if (!drawable(width, height)) return;
        BufferedImage image = newImage(width, height);
        Graphics2D g = graphics(image);
        if (lineWidth > 0) {
            g.setColor(color);
            g.setStroke(new BasicStroke(lineWidth, cap, BasicStroke.JOIN_MITER));
            g.draw(new Line2D.Double(fromX, fromY, toX, toY));
        }
        g.dispose();
        deliver(image);
    }

    // The image's premultiplied ARGB words as red, green, blue, alpha bytes.
    private static void deliver(BufferedImage image) {
        int w = image.getWidth();
        int h = image.getHeight();
        int[] argb = ((DataBufferInt) image.getRaster().getDataBuffer()).getData();
        byte[] bytes = new byte[w * h * 4];
        for (int i = 0, o = 0; i < w * h; ++i) {
            int p = argb[i];
            bytes[o++] = (byte) (p >> 16);
            bytes[o++] = (byte) (p >> 8);
            bytes[o++] = (byte) p;
            bytes[o++] = (byte) (p >>> 24);
        }
        nativeInitBitmapDC(w, h, bytes);
    }
}
