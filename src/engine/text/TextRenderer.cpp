/*
 * Turns a UTF-8 string into an image in one pass through renderText. The font name becomes a file
 * path and then a cached FreeType face, the text is decoded to code points, and Layout splits it
 * into measured lines. The glyphs are then drawn into an 8-bit coverage buffer, which is finally
 * expanded to RGBA. The face is shared between calls and carries the current pixel size and a
 * single glyph slot, so the size must be set before anything is measured, and a loaded glyph must
 * be used before the next one is loaded.
 */
#include "engine/text/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontMap.h"

namespace engine {
namespace {

constexpr const char* kTag = "engine";

// The FreeType library and the faces opened so far, for the life of the process.
FT_Face openFace(const std::string& path) {
    static FT_Library library = nullptr;
    // Allocated once and never deleted, so the faces handed out stay valid until the process ends.
    static auto* faces = new std::unordered_map<std::string, FT_Face>();
    if (!library && FT_Init_FreeType(&library) != 0) {
        ENGINE_LOGE(kTag, "FreeType cannot start");
        // Leaving the library null makes the next call try to start FreeType again.
        library = nullptr;
        return nullptr;
    }
    auto it = faces->find(path);
    if (it != faces->end()) return it->second;
    FT_Face face = nullptr;
    // A failed open is not cached, so a later request for the same path tries the file again and
    // logs again.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        ENGINE_LOGE(kTag, "cannot open font %s", path.c_str());
        return nullptr;
    }
    (*faces)[path] = face;
    return face;
}

// Decodes by lead byte, which gives the number of continuation bytes. For C3 A9, C3 >> 5 is 6, so
// one byte follows: the lead leaves 3, and (3 << 6) | 0x29 gives U+00E9.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A stray continuation byte, an invalid lead byte or a sequence cut off by the end of the
        // string becomes one U+FFFD, and decoding resumes at the next byte. The bounds test also
        // keeps the loop below from reading past the end.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad continuation byte only the lead is skipped, so a valid character right
        // behind it is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// The kerning between two glyphs in pixels.
float kerning(FT_Face face, FT_UInt previous, FT_UInt glyph) {
    // Glyph 0 is the missing glyph and also marks the start of a line; neither takes part in
    // kerning.
    if (!previous || !glyph || !FT_HAS_KERNING(face)) return 0;
    FT_Vector k;
    FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &k);
    // FreeType gives these distances in 26.6 fixed point, 64 units to a pixel.
    return k.x / 64.0f;
}

struct Layout {
    FT_Face face;
    float maxWidth;  // pixels, 0 = unlimited

    // Pen advance of a run in pixels, kerning included.
    float width(const std::u32string& run) const {
        float w = 0;
        FT_UInt previous = 0;
        for (char32_t cp : run) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            w += kerning(face, previous, glyph);
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x / 64.0f;
            previous = glyph;
        }
        return w;
    }

    // Breaks the text into lines: at line feeds, and at spaces where a width is set.
    std::vector<std::u32string> lines(const std::u32string& text) const {
        std::vector<std::u32string> result;
        size_t start = 0;
        // The test is <= so that empty text still gives one empty line, and "a" followed by a line
        // feed gives two, "a" and an empty one.
        while (start <= text.size()) {
            size_t end = text.find(U'\n', start);
            if (end == std::u32string::npos) end = text.size();
            wrap(text.substr(start, end - start), result);
            start = end + 1;
        }
        return result;
    }

    // Fills lines greedily and appends them to out. If each character were 10 pixels wide and
    // maxWidth 50, "ab cd efghijk" would give "ab cd" (exactly 50), then "efghi" and "jk", because
    // the last word alone needs 70.
    void wrap(const std::u32string& paragraph, std::vector<std::u32string>& out) const {
        if (maxWidth <= 0 || width(paragraph) <= maxWidth) {
            out.push_back(paragraph);
            return;
        }
        std::u32string line;
        size_t i = 0;
        while (i < paragraph.size()) {
            size_t wordEnd = paragraph.find(U' ', i);
            if (wordEnd == std::u32string::npos) wordEnd = paragraph.size();
            std::u32string word = paragraph.substr(i, wordEnd - i);
            std::u32string candidate = line.empty() ? word : line + U' ' + word;
            if (width(candidate) <= maxWidth) {
                line = candidate;
            } else if (!line.empty() && width(word) <= maxWidth) {
                out.push_back(line);
                line = word;
            } else {
                // The word alone is too long: break it where it overflows.
                if (!line.empty()) out.push_back(line);
                line.clear();
                for (char32_t cp : word) {
                    // Each broken line takes at least one character, even one wider than maxWidth;
                    // without the empty test an empty line would be pushed first.
                    if (!line.empty() && width(line + cp) > maxWidth) {
                        out.push_back(line);
                        line.clear();
                    }
                    line += cp;
                }
            }
            i = wordEnd + 1;
        }
        // The loop pushes a line only when the next piece does not fit, so the last one is still
        // pending here.
        out.push_back(line);
    }
};

}  // namespace

RefPtr<Image> renderText(const std::string& text, const TextStyle& style) {
    std::string path = FontMap::fontFile(style.font);
    FT_Face face = path.empty() ? nullptr : openFace(path);
    if (!face) {
        ENGINE_LOGE(kTag, "no font for %s", style.font.c_str());
        return nullptr;
    }
    float scale = Renderer::shared().contentScaleFactor();
    // FreeType takes whole pixels here: size 12 at scale 2 gives 24, and tiny sizes are raised to
    // 1. From here on all measures are in pixels, not points.
    auto pixelSize = static_cast<FT_UInt>(std::max(1.0f, std::round(style.fontSize * scale)));
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    float boxWidth = style.dimensions.width * scale, boxHeight = style.dimensions.height * scale;
    Layout layout{face, boxWidth};
    std::vector<std::u32string> lines = layout.lines(decodeUtf8(text));

    const float ascender = face->size->metrics.ascender / 64.0f;
    const float lineHeight = face->size->metrics.height / 64.0f;
    std::vector<float> widths;
    float textWidth = 0;
    for (const auto& line : lines) {
        widths.push_back(layout.width(line));
        textWidth = std::max(textWidth, widths.back());
    }
    int width = std::max(1, static_cast<int>(std::ceil(boxWidth > 0 ? boxWidth : textWidth)));
    int height = static_cast<int>(std::ceil(boxHeight > 0 ? boxHeight : lines.size() * lineHeight));
    height = std::max(1, height);
    // Lines that do not fit in a box of fixed height are dropped.
    size_t shown = lines.size();
    // A box 50 pixels high with 20-pixel lines shows 2 of them. At least one line is kept even
    // when the box is lower than a line; the bounds checks below then clip it.
    if (boxHeight > 0) shown = std::min(shown, static_cast<size_t>(std::max(1.0f, std::floor(boxHeight / lineHeight))));
    float textHeight = shown * lineHeight;
    float top = 0;
    if (style.verticalAlignment == VerticalAlignment::Center) top = std::floor((height - textHeight) / 2);
    if (style.verticalAlignment == VerticalAlignment::Bottom) top = height - textHeight;

    std::vector<uint8_t> coverage(static_cast<size_t>(width) * height, 0);
    for (size_t li = 0; li < shown; ++li) {
        float x = 0;
        if (style.alignment == TextAlignment::Center) x = std::floor((width - widths[li]) / 2);
        if (style.alignment == TextAlignment::Right) x = width - widths[li];
        int baseline = static_cast<int>(std::round(top + li * lineHeight + ascender));
        FT_UInt previous = 0;
        for (char32_t cp : lines[li]) {
            FT_UInt glyph = FT_Get_Char_Index(face, cp);
            x += kerning(face, previous, glyph);
            previous = glyph;
            if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            // Only the drawing position is rounded; x keeps its fraction, so rounding errors do
            // not add up along the line.
            int left = static_cast<int>(std::round(x)) + g->bitmap_left;
            // bitmap_top counts upwards from the baseline while image rows count downwards, hence
            // the subtraction.
            int rowTop = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                int y = rowTop + static_cast<int>(row);
                if (y < 0 || y >= height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    int px = left + static_cast<int>(col);
                    if (px < 0 || px >= width) continue;
                    // Rows are pitch bytes apart, which can be more than the glyph's width.
                    uint8_t v = bm.buffer[row * bm.pitch + col];
                    uint8_t& dst = coverage[static_cast<size_t>(y) * width + px];
                    // Neighbouring glyph boxes can overlap; taking the larger value keeps the
                    // blank edge of one glyph from erasing ink of another.
                    dst = std::max(dst, v);
                }
            }
            x += g->advance.x / 64.0f;
        }
    }
    std::vector<uint8_t> pixels(coverage.size() * 4);
    for (size_t i = 0; i < coverage.size(); ++i) {
        uint8_t a = coverage[i];
        // White premultiplied by its alpha has all four bytes equal: a coverage of 128 becomes
        // 128, 128, 128, 128.
        pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = pixels[i * 4 + 3] = a;
    }
    return Image::createWithRGBA(std::move(pixels), width, height, true);
}

}  // namespace engine
