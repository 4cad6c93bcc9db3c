// The two bitmap-font sheets. Glyph order: indices 0..63 are the characters
// 0x20..0x5F except that index 7 holds "~" instead of the apostrophe;
// indices 64..95 are the Cyrillic capitals А..Я. The scroller draws cells
// edge to edge, so every glyph keeps clear of its cell's side columns.
#include <string>
#include <vector>

#include "../pictures.h"
#include "../text.h"
#include "common.h"

namespace artgen {

namespace {

std::string utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<std::string> alphabet(int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        char32_t cp = i < 64 ? char32_t(0x20 + i) : char32_t(0x0410 + (i - 64));  // U+0410 is А
        if (i == 7) cp = U'~';
        out.push_back(utf8(cp));
    }
    return out;
}

struct SheetStyle {
    int cell;           // cell size in pixels
    int columns;
    int glyphs;
    float emSize;       // font size in pixels per em
    int baseline;       // baseline row inside the cell
    float outline;      // outline width
    int maxInk;         // widest ink allowed, outline included
    Lettering look;
};

// Each glyph is rendered alone, squeezed if it is too wide, and centred.
Image paintSheet(const SheetStyle& s) {
    Image img(s.cell * s.columns, s.cell * ((s.glyphs + s.columns - 1) / s.columns));
    Font font("DejaVuSans-Bold.ttf");
    const std::vector<std::string> chars = alphabet(s.glyphs);
    const int outlinePx = int(std::ceil(s.outline));
    for (int g = 1; g < s.glyphs; ++g) {  // glyph 0 is the space
        TextMask t = font.render(chars[g], s.emSize, 1.0f, 0.0f, true);
        float squeeze = 1.0f;
        if (t.inkWidth() + 2 * outlinePx > s.maxInk) {
            squeeze = float(s.maxInk - 2 * outlinePx) / float(t.inkWidth());
            t = font.render(chars[g], s.emSize, squeeze, 0.0f, true);
            // Rounding can leave one pixel too many; squeeze once more.
            if (t.inkWidth() + 2 * outlinePx > s.maxInk)
                t = font.render(chars[g], s.emSize, squeeze * float(s.maxInk - 2 * outlinePx - 1) / float(t.inkWidth()), 0.0f, true);
        }
        const Mask ink = cropToInk(t, 0);
        const int cx = (g % s.columns) * s.cell, cy = (g / s.columns) * s.cell;
        const int x = cx + (s.cell - ink.width()) / 2;
        int y = cy + s.baseline - (t.baseline - t.inkTop);
        // Keep tall glyphs (Й, Ц, Щ, brackets) inside the cell.
        y = std::clamp(y, cy + outlinePx, cy + s.cell - outlinePx - ink.height());
        Lettering look = s.look;
        look.gradientTop = float(cy + s.baseline) - s.emSize * 0.73f;  // cap height
        look.gradientBottom = float(cy + s.baseline);
        // Each glyph is painted on its own canvas so nothing spills into a
        // neighbouring cell, then copied in.
        Image cellImg(s.cell, s.cell);
        Lettering local = look;
        local.gradientTop -= float(cy);
        local.gradientBottom -= float(cy);
        drawLettering(cellImg, ink, x - cx, y - cy, local);
        for (int yy = 0; yy < s.cell; ++yy)
            for (int xx = 0; xx < s.cell; ++xx) img.at(cx + xx, cy + yy) = cellImg.at(xx, yy);
    }
    return img;
}

}  // namespace

Image paintYellowText() {
    SheetStyle s{22, 32, 96, 18.0f, 17, 1.5f, 20, {rgb(0xfff27a), rgb(0xffcc22), rgb(0xf07818)}};
    s.look.outline = rgb(0x3c1606);
    s.look.outlineWidth = 1.5f;
    s.look.bevel = 1.2f;
    s.look.highlight = rgb(0xfffbe0);
    return paintSheet(s);
}

Image paintDarkGold() {
    SheetStyle s{31, 8, 64, 26.0f, 25, 1.6f, 29, {rgb(0xd9a441), rgb(0xa8741e), rgb(0x6e4510)}};
    s.look.outline = rgb(0x241406);
    s.look.outlineWidth = 1.6f;
    s.look.bevel = 2.5f;
    s.look.highlight = rgb(0xffe7a0);
    return paintSheet(s);
}

}  // namespace artgen
