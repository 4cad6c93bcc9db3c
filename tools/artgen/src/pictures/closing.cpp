// The closing picture: dawn at last, the birthday girl with her cake among
// the gifts she collected, balloons rising, a greeting at the top. The bottom
// rows stay dark and calm for the white exit hint drawn over them.
#include <cmath>

#include "../pictures.h"
#include "../text.h"
#include "character.h"
#include "gift.h"

namespace artgen {

namespace {
// The near mound's top edge: highest in the middle, where she stands.
float brow(float x) {
    return 206 - 15 * std::exp(-std::pow((x - 145) / 55, 2.0f)) + 3 * std::sin(x * 0.02f + 0.3f) + 1.5f * std::sin(x * 0.09f);
}
}  // namespace

Image paintQuatro() {
    Image img(291, 240);
    const Vec2 sun{145, 168};
    paintAll(img, [&](Vec2 p) {
        static const Stop sky[] = {{0.0f, tone::night}, {0.22f, tone::indigo}, {0.45f, tone::violet},
                                   {0.62f, tone::rose}, {0.72f, tone::dawn}, {0.78f, tone::goldLight}};
        Rgb c = ramp(sky, p.y / 210.0f);
        float glow = std::exp(-length(p - sun) / 55.0f);
        return c + tone::goldLight * (0.45f * glow);
    });
    scatterStars(img, 99, 40, 70);
    // Sun disc half risen, then two ranges of hills, the near one dark.
    fill(img, [&](Vec2 p) { return sdCircle(p, sun, 20); }, [&](Vec2 p) {
        return mix(tone::cream, tone::goldLight, std::clamp((p.y - sun.y + 20) / 30, 0.0f, 1.0f));
    });
    fill(img, [](Vec2 p) { return 162 + 8 * std::sin(p.x * 0.03f + 0.5f) + 4 * std::sin(p.x * 0.08f) - p.y; },
         [](Vec2 p) { return mix(mix(tone::violet, tone::rose, 0.35f), tone::teal, std::clamp((p.y - 155) / 40, 0.0f, 1.0f)); });
    fill(img, [](Vec2 p) { return 184 + 6 * std::sin(p.x * 0.025f + 2.0f) + 3 * std::sin(p.x * 0.07f + 1) - p.y; },
         [](Vec2 p) { return mix(tone::teal, tone::night, std::clamp((p.y - 180) / 45, 0.0f, 1.0f)); });

    // Confetti drifting in the sky.
    Rng rng(2024);
    const Rgb confetti[4] = {tone::roseLight, tone::goldLight, tone::tealLight, tone::lilac};
    for (int i = 0; i < 60; ++i) {
        Vec2 c{rng.range(0, 291), rng.range(30, 150)};
        float angle = rng.range(0, kPi);
        Rgb col = confetti[i % 4];
        fill(img, [=](Vec2 p) { return sdBox(rotate(p - c, angle), {0, 0}, {1.8f, 0.8f}); }, col, 0.9f);
    }

    // The characters and gifts are painted on their own layer so they get
    // one clean outline before they meet the sky.
    Image layer(291, 240);
    const Frame girl{{145 - 160 * 0.78f, 34}, 0.78f};
    // She holds the cake low, its plate behind the brow of the hill, so the
    // candle flames burn below her chin rather than over her smile; the
    // greeting above leaves her no room to stand higher.
    const float cakeDrop = 22;
    const Frame cake{{girl.origin.x, girl.origin.y + cakeDrop * girl.scale}, girl.scale};
    const Vec2 leftHand{104, 168 + cakeDrop}, rightHand{216, 168 + cakeDrop};
    drawBalloon(layer, girl, {40, 40}, 17, tone::rose, leftHand);
    drawBalloon(layer, girl, {76, 6}, 15, tone::gold, leftHand);
    drawBalloon(layer, girl, {250, 10}, 16, tone::tealLight, rightHand);
    drawBalloon(layer, girl, {286, 48}, 17, rgb(0x8a62c8), rightHand);
    drawGirl(layer, {{girl.origin.x, girl.origin.y - 12 * girl.scale}, girl.scale}, true);
    drawCake(layer, cake);
    struct Pile {
        float x, y, scale;
        const GiftColours* colours;
    };
    const Pile pile[] = {
        {6, 150, 0.9f, &kTealGift},   {40, 166, 0.75f, &kGoldGift},  {4, 190, 0.62f, &kRoseGift},
        {236, 148, 0.95f, &kVioletGift}, {210, 170, 0.7f, &kRoseGift}, {252, 188, 0.6f, &kGoldGift},
        {68, 186, 0.55f, &kVioletGift}, {196, 192, 0.5f, &kTealGift},
    };
    outlineBehind(layer, tone::ink, 1.4f);
    composite(img, layer);

    // A near mound in front of her, so she stands behind the brow of the hill
    // with the gifts heaped on it; it also keeps the bottom rows dark and
    // calm under the exit hint.
    fill(img, [](Vec2 p) { return brow(p.x) - p.y; },
         [](Vec2 p) {
             float edge = brow(p.x);
             Rgb c = mix(mix(tone::tealDeep, tone::night, 0.3f), tone::night, std::clamp((p.y - edge) / 30, 0.0f, 1.0f));
             return mix(c, mix(tone::teal, tone::dawn, 0.3f), std::exp(-(p.y - edge) / 1.5f) * 0.7f);  // lit brow
         });

    Image gifts(291, 240);
    for (const Pile& g : pile) drawGift(gifts, {{g.x, g.y}, g.scale}, *g.colours);
    outlineBehind(gifts, tone::ink, 1.4f);
    composite(img, gifts);

    // The greeting at the top.
    Font font("DejaVuSerif-BoldItalic.ttf");
    TextMask t = font.render("С днём рождения, Q-Mirra!", 40);
    TextMask fitted = font.render("С днём рождения, Q-Mirra!", 40 * 250.0f / float(t.inkWidth()));
    Mask ink = cropToInk(fitted, 0);
    Lettering gold{tone::goldLight, tone::gold, rgb(0xf08a5a)};
    gold.outline = tone::ink;
    gold.outlineWidth = 1.4f;
    gold.glow = tone::rose;
    gold.glowRadius = 3;
    gold.glowStrength = 0.35f;
    gold.bevel = 1.5f;
    drawLettering(img, ink, 145 - ink.width() / 2, 8, gold);
    return img;
}

}  // namespace artgen
