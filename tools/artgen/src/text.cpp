/*
 * Lays out and rasterises one line of text with FreeType. render decodes the string to code
 * points, walks them once to size the mask and again to draw each glyph scaled, kerned and placed
 * to a fraction of a pixel. It then scans the result for its ink bounds, which cropToInk uses to
 * cut the mask down. Both passes set size and transform on the one face the Font holds, so two
 * renders on the same Font must not overlap, even though render is const.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace artgen {
namespace {

// The lead byte gives the sequence length and the top bits, and each further byte adds six: C3 A9
// gives 3, then 3 << 6 | 0x29 = 0xE9.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

}  // namespace

struct Font::Impl {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
};

Font::Font(const std::string& fileName) : impl_(std::make_unique<Impl>()) {
    const std::string path = std::string(ARTGEN_FONT_DIR) + "/" + fileName;
    if (FT_Init_FreeType(&impl_->lib)) throw std::runtime_error("FreeType did not initialise");
    if (FT_New_Face(impl_->lib, path.c_str(), 0, &impl_->face))
        throw std::runtime_error("cannot open font " + path + " (install fonts-dejavu-core)");
}

Font::~Font() {
    // The face goes first: closing the library discards its faces too, so the other order would
    // touch freed memory.
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->lib) FT_Done_FreeType(impl_->lib);
}

TextMask Font::render(const std::string& utf8, float pixelSize, float xScale, float tracking, bool hinted,
                      float yScale, float widenStrokes) const {
    FT_Face face = impl_->face;
    // Sizes are in 1/64 point, and at 72 dpi a point is a pixel: 20.5 becomes 1312. Width 0 means
    // the same as the height.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
    const std::u32string text = decodeUtf8(utf8);

    const float ascent = face->size->metrics.ascender / 64.0f;
    const float descent = -face->size->metrics.descender / 64.0f;
    const int pad = int(std::ceil(pixelSize * 0.25f)) + 2;  // room for overhangs

    // First pass: the pen's travel gives the mask width.
    auto penAdvance = [&](char32_t cp) {
        // linearHoriAdvance is the unhinted 16.16 advance and ignores the face's transform, so
        // xScale is applied by hand.
        FT_Load_Char(face, cp, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        return face->glyph->linearHoriAdvance / 65536.0f * xScale + tracking;
    };
    float width = 0;
    for (char32_t cp : text) width += penAdvance(cp);

    TextMask out;
    out.mask = Mask(int(std::ceil(width)) + 2 * pad, int(std::ceil(ascent + descent)) + 2 * pad);
    out.baseline = pad + int(std::ceil(ascent));

    float pen = float(pad);
    FT_UInt previous = 0;
    for (char32_t cp : text) {
        FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 is the missing glyph, so neither it nor the line's start kerns.
        if (previous && index && FT_HAS_KERNING(face)) {
            FT_Vector k;
            // Kerning comes in font units, free of pixel rounding: -150 at 32 pixels and 2048
            // units per em moves the pen by -2.34 pixels.
            FT_Get_Kerning(face, previous, index, FT_KERNING_UNSCALED, &k);
            pen += k.x * pixelSize / face->units_per_EM * xScale;
        }
        previous = index;
        // Sub-pixel pen positions go into the transform so letters keep their
        // exact spacing instead of snapping to whole pixels.
        float whole = std::floor(pen);
        FT_Matrix m{FT_Fixed(std::lround(xScale * 65536)), 0, 0, FT_Fixed(std::lround(yScale * 65536))};
        // A pen at 13.4 draws from whole pixel 13 with a delta of 26/64. The transform must be set
        // before the load that applies it.
        FT_Vector delta{FT_Pos(std::lround((pen - whole) * 64)), 0};
        FT_Set_Transform(face, &m, &delta);
        FT_Int32 flags = FT_LOAD_NO_BITMAP | (hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING);
        if (FT_Load_Glyph(face, index, flags)) throw std::runtime_error("glyph did not load");
        // Thickens the vertical strokes of a squeezed letter back towards
        // its neighbours' weight; the outline is already in pixels here.
        if (widenStrokes > 0 && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_EmboldenXY(&face->glyph->outline, FT_Pos(std::lround(widenStrokes * 64)), 0);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) throw std::runtime_error("glyph did not render");
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int left = int(whole) + face->glyph->bitmap_left;
        // bitmap_top counts upwards from the baseline while mask rows count downwards.
        const int top = out.baseline - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y)
            for (unsigned x = 0; x < bm.width; ++x) {
                int mx = left + int(x), my = top + int(y);
                if (mx < 0 || my < 0 || mx >= out.mask.width() || my >= out.mask.height()) continue;
                float v = bm.buffer[y * bm.pitch + x] / 255.0f;
                // Overlapping neighbours add up, capped at full coverage.
                out.mask.at(mx, my) = std::min(1.0f, out.mask.at(mx, my) + v);
            }
        pen += face->glyph->linearHoriAdvance / 65536.0f * xScale + tracking;
    }
    FT_Set_Transform(face, nullptr, nullptr);

    // Left and top start past the far edge and right and bottom at 0, so the first ink pixel sets
    // all four.
    out.inkLeft = out.mask.width();
    out.inkTop = out.mask.height();
    for (int y = 0; y < out.mask.height(); ++y)
        for (int x = 0; x < out.mask.width(); ++x)
            if (out.mask.at(x, y) > 0.01f) {
                out.inkLeft = std::min(out.inkLeft, x);
                out.inkRight = std::max(out.inkRight, x + 1);
                out.inkTop = std::min(out.inkTop, y);
                out.inkBottom = std::max(out.inkBottom, y + 1);
            }
    // Without ink the bounds collapse to zero size instead of going negative, and cropToInk then
    // returns only its padding.
    if (out.inkRight == 0) out.inkLeft = out.inkTop = 0;
    return out;
}

Mask cropToInk(const TextMask& t, int pad) {
    Mask out(t.inkWidth() + 2 * pad, t.inkHeight() + 2 * pad);
    for (int y = 0; y < t.inkHeight(); ++y)
        for (int x = 0; x < t.inkWidth(); ++x) out.at(x + pad, y + pad) = t.mask.at(t.inkLeft + x, t.inkTop + y);
    return out;
}

}  // namespace artgen
