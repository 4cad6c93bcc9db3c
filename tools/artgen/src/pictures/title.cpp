// The title picture, the "presents" caption and the birthday inscription.
#include <cmath>

#include "../pictures.h"
#include "../text.h"
#include "common.h"

namespace artgen {

namespace {

// Renders text so its ink is `width` pixels wide (within a pixel).
TextMask renderToWidth(const Font& font, const std::string& text, float width, float xScale = 1.0f,
                       float tracking = 0.0f) {
    TextMask probe = font.render(text, 40, xScale, tracking);
    float size = 40 * width / float(probe.inkWidth());
    return font.render(text, size, xScale, tracking * size / 40);
}

}  // namespace

Image paintFon() {
    Image img(320, 160);
    // Dusk: indigo overhead, turning teal, with the first rose light low down.
    paintAll(img, [](Vec2 p) {
        static const Stop sky[] = {{0.0f, tone::night}, {0.45f, tone::indigo}, {0.75f, mix(tone::indigo, tone::teal, 0.6f)},
                                   {0.92f, mix(tone::teal, tone::rose, 0.45f)}, {1.0f, mix(tone::rose, tone::dawn, 0.4f)}};
        // A faint band of light behind the title, centred on it.
        float glow = std::exp(-std::pow((p.y - 62) / 38.0f, 2)) * std::exp(-std::pow((p.x - 160) / 150.0f, 2));
        return ramp(sky, p.y / 160.0f) + tone::violet * (0.25f * glow);
    });
    scatterStars(img, 7, 70, 120);

    // Low hills along the bottom so the picture has ground to stand on.
    fill(img, [](Vec2 p) {
        float ridge = 138 + 7 * std::sin(p.x * 0.021f + 1.0f) + 4 * std::sin(p.x * 0.057f + 2.0f);
        return ridge - p.y;
    }, [](Vec2 p) { return mix(tone::tealDeep, tone::night, (p.y - 130) / 30.0f); });
    fill(img, [](Vec2 p) {
        float ridge = 146 + 5 * std::sin(p.x * 0.034f + 4.0f) + 3 * std::sin(p.x * 0.09f);
        return ridge - p.y;
    }, tone::night);

    Font bold("DejaVuSans-Bold.ttf");
    Font italic("DejaVuSerif-Italic.ttf");

    TextMask title = renderToWidth(bold, "MINI-INTRO", 262, 1.0f, 1.0f);
    Lettering gold{tone::goldLight, tone::gold, tone::goldDeep};
    gold.outline = rgb(0x3a1a10);
    gold.outlineWidth = 1.6f;
    gold.glow = tone::rose;
    gold.glowRadius = 5;
    gold.glowStrength = 0.55f;
    gold.shadowOffset = {2, 2};
    gold.shadow = tone::night;
    gold.bevel = 3.0f;
    Mask ink = cropToInk(title, 0);
    drawLettering(img, ink, 160 - ink.width() / 2, 40, gold);

    TextMask dedication = italic.render("for Q-Mirra", 24);
    Lettering rose{tone::cream, tone::roseLight, tone::rose};
    rose.outline = tone::ink;
    rose.outlineWidth = 1.2f;
    rose.glow = tone::violet;
    rose.glowRadius = 3;
    rose.glowStrength = 0.6f;
    Mask ink2 = cropToInk(dedication, 0);
    drawLettering(img, ink2, 160 - ink2.width() / 2, 100, rose);

    // Two small sparkles either side of the dedication.
    sparkle(img, {160 - ink2.width() / 2.0f - 14, 109}, 1.8f, tone::goldLight, 0.9f);
    sparkle(img, {160 + ink2.width() / 2.0f + 14, 109}, 1.8f, tone::goldLight, 0.9f);

    vignette(img, 0.85f, 0.55f);
    return img;
}

Image paintPresents() {
    Image img(210, 30);
    paintAll(img, [](Vec2) { return rgb(0x0a0814); });
    Font font("DejaVuSans.ttf");
    TextMask word = font.render("presents", 21, 1.0f, 1.5f);
    Mask ink = cropToInk(word, 0);
    const int x = 105 - ink.width() / 2;
    // Baseline-free centring: "p" has a descender, so centre the x-height
    // band rather than the ink box.
    const int y = 15 - (word.baseline - word.inkTop) / 2 - 1;
    Lettering style{tone::goldLight, tone::gold, tone::goldDeep};
    style.glow = tone::goldDeep;
    style.glowRadius = 2;
    style.glowStrength = 0.25f;
    drawLettering(img, ink, x, y, style);
    // Thin gold rules fading outwards on both sides.
    for (int side = -1; side <= 1; side += 2) {
        float x0 = side < 0 ? float(x - 10) : float(x + ink.width() + 10);
        fill(img, [&](Vec2 p) { return sdBox(p, {x0 + side * 25, 15.5f}, {25, 0.45f}); },
             [&](Vec2 p) { return tone::gold * (1.0f - std::fabs(p.x - x0) / 52.0f); });
    }
    return img;
}

Image paintNadpis() {
    Image img(300, 111);
    Font font("DejaVuSans-Bold.ttf");
    Lettering style{rgb(0xfff0a0), rgb(0xffb52e), rgb(0xf0587a)};
    style.outline = tone::ink;
    style.outlineWidth = 2.2f;
    style.shadow = rgb(0x0d0820);
    style.shadowOffset = {3, 3};
    style.bevel = 2.0f;
    style.highlight = tone::cream;

    // One line along the top: at rest the picture stands at the top of the
    // screen and the portrait rises to 54 rows below it, so lettering kept
    // above row 54 never covers her face or the balloons. Nudged right of the
    // picture's middle towards the screen's (the picture stands at x 0 on a
    // 320-wide screen).
    const char* line = "С днём рождения!";
    const float squeeze = 0.8f;
    const float probeSize = 40;
    const float size = probeSize * 276.0f / float(font.render(line, probeSize, squeeze, 0.5f).inkWidth());
    const TextMask t = font.render(line, size, squeeze, 0.5f);
    const Mask ink = cropToInk(t, 0);
    const int inkBottom = 47;  // outline and shadow reach a few rows lower
    const int x = 152 - ink.width() / 2;
    const int y = inkBottom - ink.height();
    const int baseline = y + (t.baseline - t.inkTop);
    Lettering s = style;
    s.gradientTop = float(baseline) - size * 0.73f;  // cap height above the baseline
    s.gradientBottom = float(baseline) + size * 0.1f;
    drawLettering(img, ink, x, y, s);
    return img;
}

}  // namespace artgen
