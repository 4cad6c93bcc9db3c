// The two bitmap-font sheets. Glyph order: indices 0..63 are the characters
// 0x20..0x5F except that index 7 holds "~" instead of the apostrophe;
// indices 64..95 are the Cyrillic capitals А..Я.
//
// The fonts step by the whole cell, so a letter must fill its cell or a word
// falls apart into spaced capitals. Letters and digits are therefore widened
// to a common ink width, a pixel or two short of the cell so that
// neighbours never touch, and only marks that are narrow by nature (dots,
// commas, brackets) stay narrow, centred.
#include <algorithm>
#include <cmath>
#include <string>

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

char32_t glyphCodePoint(int index) {
    if (index == 7) return U'~';
    return index < 64 ? char32_t(0x20 + index) : char32_t(0x0410 + (index - 64));  // U+0410 is А
}

// How far a glyph may be widened to reach the common width.
enum class Kind { Letter, Symbol, Mark };

Kind kindOf(char32_t cp) {
    if ((cp >= U'0' && cp <= U'9') || (cp >= U'A' && cp <= U'Z') || cp >= 0x0410) return Kind::Letter;
    switch (cp) {
        case U'#': case U'$': case U'%': case U'&': case U'@': case U'+': case U'=': case U'<': case U'>':
        case U'^': case U'_': case U'~': case U'*': case U'?': case U'-':
            return Kind::Symbol;
        default:
            return Kind::Mark;
    }
}

// DejaVu Sans Bold's stems are about this fraction of the em wide.
constexpr float kStemPerEm = 0.16f;

struct SheetStyle {
    int cell;            // cell size in pixels
    int columns;
    int glyphs;
    float emSize;        // font size in pixels per em
    int baseline;        // baseline row inside the cell
    float outline;       // outline width
    int letterInk;       // ink width of letters and digits, outline included
    float maxWiden[3];   // widest horizontal scale per Kind
    float crispness;     // contrast applied to the coverage (1 leaves it)
    Lettering look;
};

struct Extent {
    int left = 0, right = 0, top = 0, bottom = 0;  // right and bottom exclusive
    int width() const { return right - left; }
};

// The pixels a glyph will cover once outlined: the keyed picture keeps a
// pixel when its coverage reaches one half.
Extent footprint(const TextMask& t, float outline) {
    const int pad = int(std::ceil(outline)) + 2;
    const Mask grown = dilate(padded(t.mask, pad), outline);
    Extent e{grown.width(), 0, grown.height(), 0};
    for (int y = 0; y < grown.height(); ++y)
        for (int x = 0; x < grown.width(); ++x)
            if (grown.at(x, y) >= 0.5f) {
                e.left = std::min(e.left, x - pad);
                e.right = std::max(e.right, x - pad + 1);
                e.top = std::min(e.top, y - pad);
                e.bottom = std::max(e.bottom, y - pad + 1);
            }
    return e;
}

// Steeper coverage edges: stems that land between pixels after widening
// would otherwise smear into two half-tone columns.
void sharpen(TextMask& t, float contrast) {
    if (contrast == 1.0f) return;
    for (int y = 0; y < t.mask.height(); ++y)
        for (int x = 0; x < t.mask.width(); ++x) {
            float& v = t.mask.at(x, y);
            v = std::clamp((v - 0.5f) * contrast + 0.5f, 0.0f, 1.0f);
        }
}

// Packs the mask rows [from, to) into `rows` rows, averaging what falls
// into each. The rows of the other side stay where they are, so the
// baseline keeps its row: squashing the part above the capitals leaves
// empty rows at the top, squashing the descender leaves them at the bottom.
void squashRows(Mask& m, int from, int to, int rows, bool above) {
    const int n = to - from;
    if (rows >= n || rows < 1) return;
    Mask out = m;
    const int start = above ? to - rows : from;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < m.width(); ++x) out.at(x, y) = 0;
    const float k = float(n) / float(rows);
    for (int r = 0; r < rows; ++r) {
        const float a = from + r * k, b = from + (r + 1) * k;
        for (int x = 0; x < m.width(); ++x) {
            float sum = 0;
            for (int y = int(std::floor(a)); y < int(std::ceil(b)); ++y) {
                const float w = std::min(b, float(y + 1)) - std::max(a, float(y));
                if (w > 0) sum += m.at(x, y) * w;
            }
            out.at(x, start + r) = std::min(1.0f, sum / k);
        }
    }
    m = out;
}

// Renders one glyph widened (or squeezed) so its outlined ink is `target`
// pixels wide, widening no more than `maxWiden`. A descender that would
// leave the cell is packed into the rows below the baseline, so Д, Ц and Щ
// keep the height of their neighbours.
TextMask fitGlyph(const Font& font, const std::string& ch, const SheetStyle& s, int target, float maxWiden) {
    float xScale = 1.0f, yScale = 1.0f;
    // A squeezed letter (W, Ж, Щ) would come out lighter than the widened
    // ones around it; its strokes get back what the squeeze took from them.
    const float stem = s.emSize * kStemPerEm;
    auto render = [&] {
        const float widen = xScale < 1.0f ? stem * (1.0f - xScale) : 0.0f;
        TextMask r = font.render(ch, s.emSize, xScale, 0.0f, true, yScale, widen);
        sharpen(r, s.crispness);
        return r;
    };
    TextMask t = render();
    Extent e = footprint(t, s.outline);
    const int margin = e.width() - t.inkWidth();  // what the outline adds
    xScale = std::min(maxWiden, float(target - margin) / float(std::max(1, t.inkWidth())));
    for (int attempt = 0; attempt < 6; ++attempt) {
        t = render();
        e = footprint(t, s.outline);
        if (e.width() <= target) break;
        xScale *= float(target - margin) / float(e.width() - margin) - 0.01f;
    }
    // An accent above a capital (Й) gets its rows by shortening the whole
    // letter a little; squashed into what is left above the capitals it
    // would shrink to a dot.
    for (int attempt = 0; attempt < 6; ++attempt) {
        const int up = t.baseline - e.top;
        if (up <= s.baseline) break;
        yScale *= float(s.baseline) / float(up) - 0.01f;
        t = render();
        e = footprint(t, s.outline);
    }
    const int tooLow = (e.bottom - t.baseline) - (s.cell - s.baseline);
    if (tooLow > 0 && t.inkTop >= t.baseline) {
        // Wholly below the baseline (the underscore): lift it instead.
        for (int y = 0; y < t.mask.height(); ++y)
            for (int x = 0; x < t.mask.width(); ++x) t.mask.at(x, y) = t.mask.get(x, y + tooLow);
    } else if (tooLow > 0) {
        squashRows(t.mask, t.baseline, t.inkBottom, t.inkBottom - t.baseline - tooLow, false);
    }
    return t;
}

Image paintSheet(const SheetStyle& s) {
    Image img(s.cell * s.columns, s.cell * ((s.glyphs + s.columns - 1) / s.columns));
    Font font("DejaVuSans-Bold.ttf");
    // A bare stem would stand alone in a wide cell; the monospaced face's
    // I and J carry serifs and bars that fill it.
    Font mono("DejaVuSansMono-Bold.ttf");
    const TextMask h = font.render("H", s.emSize, 1.0f, 0.0f, true);
    const int capRows = h.baseline - h.inkTop;
    for (int g = 1; g < s.glyphs; ++g) {  // glyph 0 is the space
        const char32_t cp = glyphCodePoint(g);
        const float maxWiden = s.maxWiden[int(kindOf(cp))];
        const bool serifed = cp == U'I' || cp == U'J';
        const TextMask t = fitGlyph(serifed ? mono : font, utf8(cp), s, s.letterInk, maxWiden);
        const Extent e = footprint(t, s.outline);
        // Centre the outlined ink; an odd leftover pixel goes to the right.
        const int cx = (g % s.columns) * s.cell, cy = (g / s.columns) * s.cell;
        const int left = (s.cell - e.width()) / 2 - e.left;
        const int top = s.baseline - t.baseline;
        Lettering look = s.look;
        look.gradientTop = float(s.baseline - capRows);
        look.gradientBottom = float(s.baseline);
        // Each glyph is painted on its own canvas so nothing spills into a
        // neighbouring cell, then copied in.
        Image cellImg(s.cell, s.cell);
        drawLettering(cellImg, t.mask, left, top, look);
        for (int yy = 0; yy < s.cell; ++yy)
            for (int xx = 0; xx < s.cell; ++xx) img.at(cx + xx, cy + yy) = cellImg.at(xx, yy);
    }
    return img;
}

}  // namespace

Image paintYellowText() {
    SheetStyle s{22, 32, 96, 22.0f, 19, 1.5f, 20, {1.9f, 1.3f, 1.0f}, 1.5f,
                 {rgb(0xfff27a), rgb(0xffcc22), rgb(0xf07818)}};
    s.look.outline = rgb(0x3c1606);
    s.look.outlineWidth = 1.5f;
    s.look.bevel = 1.2f;
    s.look.highlight = rgb(0xfffbe0);
    return paintSheet(s);
}

Image paintDarkGold() {
    SheetStyle s{31, 8, 64, 34.0f, 29, 1.6f, 28, {1.9f, 1.3f, 1.0f}, 1.5f,
                 {rgb(0xd9a441), rgb(0xa8741e), rgb(0x6e4510)}};
    s.look.outline = rgb(0x241406);
    s.look.outlineWidth = 1.6f;
    s.look.bevel = 2.5f;
    s.look.highlight = rgb(0xffe7a0);
    return paintSheet(s);
}

}  // namespace artgen
