/*
 * Draws each requested bitmap in software with cairo and hands the pixels to the shared
 * NativeBitmapCanvas. The request's kind selects a drawing function, which makes a transparent
 * Canvas of the bitmap's size, builds a path or text on it, paints it and ends in deliver, the one
 * place that passes pixels on. A drawing that fails on the way returns false before deliver and
 * leaves the shared canvas as it was. Text needs a font from the process-wide face cache, and the
 * font has to be selected again on each new context.
 */
#include "generic/gui/VxGenGuiCairoBitmapService.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Resources.h"
#include "engine/text/FontMap.h"
#include "generic/app/VxAppUtils.h"
#include "generic/gui/NativeBitmapCanvas.h"

using engine::Color4F;
using Kind = VxGenGuiBitmapRequest::Kind;

namespace {

// Largest side cairo can draw.
constexpr int kMaxSide = 32767;

// The string is static so that the returned pointer stays valid after the call; the log tag is
// asked for once.
const char* tag() {
    static const std::string t = VxAppUtils::logTag();
    return t.c_str();
}

// Cairo font faces by font file, kept for the process (FreeType faces are costly to open).
cairo_font_face_t* fontFace(const std::string& name) {
    // Initialised on the first call. If FreeType fails to start, library stays null and each later
    // lookup returns null.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    static std::map<std::string, cairo_font_face_t*> faces;
    // The cache key is the file, not the name, so two names that map to the same file share one
    // face.
    const std::string file = engine::FontMap::fontFile(name);
    if (!library || file.empty()) return nullptr;
    if (auto it = faces.find(file); it != faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
        ENGINE_LOGE(tag(), "NativeBitmapCanvas: font %s cannot be opened", file.c_str());
        // The failure is cached too: the next request for this file finds the null entry and
        // neither opens the file nor logs again.
        faces[file] = nullptr;
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    static const cairo_user_data_key_t key{};
    // Cairo does not take ownership of the FreeType face, so it is tied to the cairo face as user
    // data and closed when that is destroyed. The cache holds its reference for good; callers
    // borrow the face and must not destroy it.
    cairo_font_face_set_user_data(cf, &key, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    faces[file] = cf;
    return cf;
}

void setColor(cairo_t* cr, const Color4F& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Hands the surface's pixels to the canvas as red, green, blue, alpha bytes.
bool deliver(cairo_surface_t* surface) {
    // Cairo may hold back drawing operations; the flush completes them before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data) return false;
    std::vector<uint8_t> bytes(size_t(w) * size_t(h) * 4);
    uint8_t* out = bytes.data();
    for (int y = 0; y < h; ++y) {
        // Rows are found by the stride, which may be larger than w * 4; the output is packed
        // without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        // Shifting the 32-bit value gives the same bytes on any byte order. For example 0x80402010
        // is written as 40 20 10 80. The colours stay premultiplied.
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];  // premultiplied 0xAARRGGBB
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
            *out++ = uint8_t(p >> 24);
        }
    }
    return NativeBitmapCanvas::shared().initBitmapDC(w, h, bytes.data(), bytes.size());
}

// A transparent w x h surface with its context, or nulls for an impossible size.
struct Canvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    // A refused size leaves both pointers null and the object tests false, so callers check it
    // before drawing. The object owns both handles, and pixels have to be delivered while it is
    // still in scope.
    Canvas(int w, int h) {
        if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return;
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        // Cairo returns an error surface, not null, on failure; it is kept here so that the
        // destructor releases it, while cr stays null.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    }
    ~Canvas() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
    }
    // A copy would destroy the same surface and context twice.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // A cairo context keeps its first error, so this test also covers a context that went wrong
    // after construction.
    explicit operator bool() const { return cr && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }
};

// Sets the font on cr; false when no font file can be found.
bool selectFont(cairo_t* cr, const std::string& font, int size) {
    cairo_font_face_t* face = fontFace(font);
    if (!face) return false;
    // The context takes its own reference, so the cached face stays with the cache.
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // Without hinting, glyph shapes and advances are not snapped to whole pixels. The scratch
    // context and the final one get the same options, so widths measured on one hold on the other.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return true;
}

// The advance is the distance the pen moves, not the width of the ink, so trailing spaces count.
// drawCharCentered uses the ink box instead.
double advance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// The text's lines: split at line breaks, then wrapped at spaces to width (0: no wrap).
// A word wider than the line keeps a line of its own.
std::vector<std::string> wrapLines(cairo_t* cr, const std::string& text, double width) {
    // Greedy wrapping: words join the line while its advance fits. If "ab cd" fits and "ab cd ef"
    // does not, the result is "ab cd" and "ef". There is at least one line: empty text gives one
    // empty line, and a final line break adds an empty line after it.
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t pos = 0;
        bool first = true;
        // The bound includes the end of the paragraph, so an empty paragraph still runs once and a
        // trailing space yields a last empty word, which keeps the space on the line.
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            std::string candidate = first ? word : line + " " + word;
            // The test for an empty line matters after a leading space: without it, a word too
            // wide for the line would first push out an empty line.
            if (width > 0 && !first && !line.empty() && advance(cr, candidate) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            first = false;
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// One line of text from its baseline: the stroke colour, when visible, as a rim around
// the glyphs under their fill.
void paintText(cairo_t* cr, const std::string& text, double x, double baseline, const VxGenGuiBitmapRequest& r) {
    // The stroke is centred on the glyph outline and the fill then covers its inner half. At size
    // 40 the pen is 4 wide, leaving a rim of 2 pixels outside the glyph; sizes under 10 use a pen
    // of 1.
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    if (r.color2.a > 0) {
        setColor(cr, r.color2);
        cairo_set_line_width(cr, std::max(1.0, r.fontSize / 10.0));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path, because the fill below needs the same outline.
        cairo_stroke_preserve(cr);
    }
    setColor(cr, r.color);
    cairo_fill(cr);
}

bool drawTextInRect(const VxGenGuiBitmapRequest& r) {
    // Measured on a scratch surface first: the bitmap's size may depend on the text.
    Canvas scratch(1, 1);
    // The scratch surface is never delivered; it only provides a context in which the font can be
    // measured.
    if (!scratch || r.fontSize <= 0 || !selectFont(scratch.cr, r.font, r.fontSize)) return false;
    cairo_font_extents_t fe;
    cairo_font_extents(scratch.cr, &fe);
    const std::vector<std::string> lines = wrapLines(scratch.cr, r.text, r.width);
    // Rounded up so that lines advance by whole pixels: ascent 37.1 and descent 9.8 give 47, and
    // three lines need a height of 141.
    const double lineHeight = std::ceil(fe.ascent + fe.descent);
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, advance(scratch.cr, l));
    // A given width is used both for wrapping and as the bitmap's width; otherwise the widest line
    // decides. Empty text without a width gives 0, which Canvas refuses. With a fixed height,
    // lines below the edge are cut off.
    const int w = r.width > 0 ? r.width : int(std::ceil(widest));
    const int h = r.height > 0 ? r.height : int(lineHeight * double(lines.size()));
    Canvas c(w, h);
    // This is a new context, so it starts without the font chosen on the scratch one.
    if (!c || !selectFont(c.cr, r.font, r.fontSize)) return false;
    double top = 0;
    for (const auto& l : lines) {
        const double lw = advance(c.cr, l);
        // Negative alignment keeps x at 0, the left edge. A line wider than the bitmap gets a
        // negative x when centred or right-aligned, so its start is cut off.
        double x = 0;
        if (r.alignment == 0) x = (w - lw) / 2;
        if (r.alignment > 0) x = w - lw;
        paintText(c.cr, l, x, top + fe.ascent, r);
        top += lineHeight;
    }
    return deliver(c.surface);
}

// Draws the text as one line, without wrapping, in a bitmap of exactly the requested size.
bool drawCharCentered(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c || r.fontSize <= 0 || !selectFont(c.cr, r.font, r.fontSize)) return false;
    cairo_text_extents_t e;
    cairo_text_extents(c.cr, r.text.c_str(), &e);
    // The ink of the text, centred.
    const double x = (r.width - e.width) / 2 - e.x_bearing;
    // y_bearing is negative for ink above the baseline: height 100, ink 40 high and y_bearing -38
    // give a baseline at 68, with the ink from 30 to 70.
    const double baseline = (r.height - e.height) / 2 - e.y_bearing;
    paintText(c.cr, r.text, x, baseline, r);
    return deliver(c.surface);
}

// A rectangle with elliptical corners of radii rx, ry (each at most half the side).
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double rx, double ry) {
    // drawRoundedRect passes the radius less the stroke inset, which may be negative; clamping
    // turns that into 0 and so into a plain rectangle.
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    constexpr double pi = std::numbers::pi;
    auto corner = [&](double cx, double cy, double from) {
        // The scale turns a unit circle's quarter into an elliptical one. It is undone before any
        // stroke, so the pen keeps an even width.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, from, from + pi / 2);
        cairo_restore(cr);
    };
    // Starts afresh, so that the first arc is not joined to an earlier current point.
    cairo_new_sub_path(cr);
    // The corners run clockwise from the top right, since y grows downwards. Cairo joins each arc
    // to the end of the previous one with a straight line, which makes the sides; another order
    // would cross them.
    corner(x + w - rx, y + ry, -pi / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, pi / 2);
    corner(x + rx, y + ry, pi);
    cairo_close_path(cr);
}

// Fills the current path with the pattern (when given; it is released) or the colour,
// then strokes it when the width is positive.
void fillAndStroke(cairo_t* cr, cairo_pattern_t* pattern, const Color4F& fill, const Color4F& stroke,
                   double strokeWidth) {
    if (pattern) {
        cairo_set_source(cr, pattern);
        // The context holds its own reference by now, so the caller's can be released.
        cairo_pattern_destroy(pattern);
    } else {
        setColor(cr, fill);
    }
    cairo_fill_preserve(cr);
    if (strokeWidth > 0) {
        setColor(cr, stroke);
        cairo_set_line_width(cr, strokeWidth);
        cairo_stroke_preserve(cr);
    }
    // The preserving calls leave the path in place; it is dropped here so that it cannot join a
    // later one.
    cairo_new_path(cr);
}

// The alternative fill: the colour lightened towards white at the top, itself at the bottom.
cairo_pattern_t* shadedFill(const Color4F& c, double height) {
    // A component of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48 at the top; alpha is the same at both
    // ends. The caller owns the pattern, and fillAndStroke releases it.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
    const double k = 0.35;
    cairo_pattern_add_color_stop_rgba(p, 0, c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a);
    return p;
}

bool drawRoundedRect(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c) return false;
    // The stroke lies inside the bitmap: the outline runs half its width in.
    const double inset = std::max(0.0f, r.strokeWidth) / 2;
    // With a width of 100, a stroke of 4 and a radius of 10, the outline starts at 2, is 96 wide
    // and has radius 8, so the stroke's outer edge lies at 0 and 100 with radius 10.
    roundedRectPath(c.cr, inset, inset, r.width - 2 * inset, r.height - 2 * inset, r.radiusX - inset,
                    r.radiusY - inset);
    cairo_pattern_t* shade = r.kind == Kind::RoundedRectAlt ? shadedFill(r.color, r.height) : nullptr;
    fillAndStroke(c.cr, shade, r.color, r.color2, r.strokeWidth);
    return deliver(c.surface);
}

// Unlike the rounded rectangle, the circle is not inset: the stroke reaches half its width beyond
// the radius and is cut off where it leaves the bitmap.
bool drawCircle(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c) return false;
    const double cx = r.width / 2.0;
    const double cy = r.height / 2.0;
    const double radius = std::max(0.0f, r.radiusX);
    cairo_arc(c.cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_pattern_t* gradient = nullptr;
    if (r.kind == Kind::CircleGradient) {
        // Runs from color at the centre to color2 at the rim. color2 is also the stroke colour, so
        // a stroked gradient continues into its border.
        gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
        cairo_pattern_add_color_stop_rgba(gradient, 0, r.color.r, r.color.g, r.color.b, r.color.a);
        cairo_pattern_add_color_stop_rgba(gradient, 1, r.color2.r, r.color2.g, r.color2.b, r.color2.a);
    }
    fillAndStroke(c.cr, gradient, r.color, r.color2, r.strokeWidth);
    return deliver(c.surface);
}

bool drawCross(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c) return false;
    // The side of the square whose diagonals are drawn. In a 60 x 60 bitmap with s 20 they run
    // between 20 and 40; the round caps add half the stroke width at each end.
    const double s = r.radiusX;
    const double x = (r.width - s) / 2;
    const double y = (r.height - s) / 2;
    cairo_move_to(c.cr, x, y);
    cairo_line_to(c.cr, x + s, y + s);
    cairo_move_to(c.cr, x + s, y);
    cairo_line_to(c.cr, x, y + s);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(c.cr, r.strokeWidth);
    setColor(c.cr, r.color);
    // Without a positive width nothing is drawn, but the transparent bitmap is still delivered.
    if (r.strokeWidth > 0) cairo_stroke(c.cr);
    return deliver(c.surface);
}

bool drawStar(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c) return false;
    // The shorter side sets the size: 100 x 80 gives an outer radius of 40, an inner one of about
    // 15.3 and a top point at (50, 0).
    const double outer = std::min(r.width, r.height) / 2.0;
    const double inner = outer * 0.381966;  // the regular pentagram's inner radius
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up; even ones lie on the outer circle,
        // odd ones on the inner. The first line_to has no current point and so acts as a move.
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double rr = i % 2 ? inner : outer;
        cairo_line_to(c.cr, r.width / 2.0 + rr * std::cos(a), r.height / 2.0 + rr * std::sin(a));
    }
    cairo_close_path(c.cr);
    setColor(c.cr, r.color);
    cairo_fill(c.cr);
    return deliver(c.surface);
}

bool drawLine(const VxGenGuiBitmapRequest& r) {
    Canvas c(r.width, r.height);
    if (!c) return false;
    cairo_move_to(c.cr, r.from.x, r.from.y);
    cairo_line_to(c.cr, r.to.x, r.to.y);
    // Round caps extend the segment by half the line width at each end; butt caps stop exactly at
    // from and to.
    cairo_set_line_cap(c.cr, r.kind == Kind::LineAlt ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(c.cr, r.strokeWidth);
    setColor(c.cr, r.color);
    if (r.strokeWidth > 0) cairo_stroke(c.cr);
    return deliver(c.surface);
}

bool drawDrawable(const VxGenGuiBitmapRequest& r) {
    // An empty name or one with a slash is not looked up and ends in the same failure as a missing
    // drawable.
    const bool plainName = !r.text.empty() && r.text.find('/') == std::string::npos;
    const std::string path = plainName ? engine::Resources::fullPath("drawable/" + r.text + ".png") : "";
    if (path.empty()) {
        ENGINE_LOGE(tag(), "NativeBitmapCanvas: drawable %s not found", r.text.c_str());
        return false;
    }
    // On failure cairo still returns a surface, carrying an error status, so it is destroyed below
    // in either case.
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    bool ok = false;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
        // The bitmap takes the image's own size; the request's width and height are not used.
        Canvas c(cairo_image_surface_get_width(image), cairo_image_surface_get_height(image));
        if (c) {
            if (r.flag) {
                // A silhouette: white wherever the drawing has ink, with its alpha.
                cairo_set_source_rgba(c.cr, 1, 1, 1, 1);
                cairo_mask_surface(c.cr, image, 0, 0);
            } else {
                cairo_set_source_surface(c.cr, image, 0, 0);
                cairo_paint(c.cr);
            }
            ok = deliver(c.surface);
        }
    } else {
        ENGINE_LOGE(tag(), "NativeBitmapCanvas: drawable %s cannot be read", path.c_str());
    }
    cairo_surface_destroy(image);
    return ok;
}

}  // namespace

// The drawing functions' results are dropped and the answer is true for each kind. Whether a
// bitmap arrived shows only on the shared canvas, which is why VxGenGuiImage::takeCanvas also
// checks hasPixels.
bool VxGenGuiCairoBitmapService::draw(const VxGenGuiBitmapRequest& request) {
    // Like the host, a drawing that cannot be made delivers no bitmap; the request itself
    // was made.
    switch (request.kind) {
        case Kind::TextInRect: drawTextInRect(request); break;
        case Kind::CharCenteredInRect: drawCharCentered(request); break;
        case Kind::RoundedRect:
        case Kind::RoundedRectAlt: drawRoundedRect(request); break;
        case Kind::Circle:
        case Kind::CircleGradient: drawCircle(request); break;
        case Kind::X: drawCross(request); break;
        case Kind::Star: drawStar(request); break;
        case Kind::Line:
        case Kind::LineAlt: drawLine(request); break;
        case Kind::Drawable: drawDrawable(request); break;
    }
    return true;
}
