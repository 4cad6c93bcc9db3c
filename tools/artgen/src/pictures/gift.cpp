// The gift box: box and lid with a ribbon, a two-loop bow, polka dots and a
// glossy highlight, all in the 45 x 55 design box of the sprite.
#include "gift.h"

#include "../pictures.h"

namespace artgen {

const GiftColours kRoseGift{rgb(0xee5a78), rgb(0x9c2a55), tone::goldLight, tone::goldDeep, rgb(0xf9a3b6)};
const GiftColours kTealGift{rgb(0x2fa3a0), rgb(0x14566a), tone::roseLight, rgb(0xb0405e), rgb(0x8fdcd0)};
const GiftColours kVioletGift{rgb(0x8a62c8), rgb(0x46307e), tone::goldLight, tone::goldDeep, rgb(0xc4a8ec)};
const GiftColours kGoldGift{rgb(0xf6c04a), rgb(0xb07018), rgb(0xee5a78), rgb(0x9c2a55), rgb(0xffe6a0)};

void drawGift(Image& img, Frame f, const GiftColours& c) {
    auto at = [&](auto sdf) { return [=](Vec2 p) { return sdf(f.local(p)) * f.scale; }; };
    // Lit from the upper left: the box darkens to the right and downwards.
    auto boxPaint = [&](Vec2 p) {
        Vec2 q = f.local(p);
        float t = std::clamp((q.x - 6) / 34.0f * 0.7f + (q.y - 26) / 28.0f * 0.3f, 0.0f, 1.0f);
        return mix(c.box, c.boxShade, t * 0.8f);
    };
    auto ribbonPaint = [&](Vec2 p) {
        Vec2 q = f.local(p);
        return mix(c.ribbon, c.ribbonShade, std::clamp((q.x - 19) / 8.0f, 0.0f, 1.0f) * 0.7f);
    };

    // Box body with polka dots, then the lid a little wider.
    fill(img, at([](Vec2 q) { return sdBox(q, {22.5f, 39.5f}, {16.5f, 14}, 2); }), boxPaint);
    const Vec2 dots[] = {{11, 33}, {33, 31}, {13, 47}, {31, 45}, {36, 51}, {9, 40}};
    for (Vec2 d : dots) fill(img, at([d](Vec2 q) { return sdCircle(q, d, 1.7f); }), c.dots, 0.8f);
    fill(img, at([](Vec2 q) { return sdBox(q, {22.5f, 24}, {19.5f, 5}, 2); }), [&](Vec2 p) {
        Vec2 q = f.local(p);
        return mix(mix(c.box, tone::cream, 0.18f), c.boxShade, std::clamp((q.x - 4) / 38.0f, 0.0f, 1.0f) * 0.7f);
    });
    // Shadow of the lid on the box.
    fill(img, at([](Vec2 q) { return sdBox(q, {22.5f, 30.2f}, {16.5f, 1.0f}); }), c.boxShade * 0.75f, 0.7f);

    // Ribbon across box and lid.
    fill(img, at([](Vec2 q) { return sdBox(q, {22.5f, 36}, {3.6f, 17.5f}); }), ribbonPaint);

    // Bow: two loops with their inner shade, two short tails, a knot.
    for (int side = -1; side <= 1; side += 2) {
        Vec2 centre{22.5f + side * 8.0f, 13};
        float tilt = side * 0.45f;
        auto loop = [=](Vec2 q) {
            Vec2 r = rotate(q - centre, -tilt);
            return sdEllipse(r, {0, 0}, 8.5f, 5.2f);
        };
        auto hole = [=](Vec2 q) {
            Vec2 r = rotate(q - centre, -tilt);
            return sdEllipse(r, {side * 1.0f, 0.5f}, 4.6f, 2.0f);
        };
        fill(img, at([=](Vec2 q) { return sdTaper(q, {22.5f, 17}, {22.5f + side * 7.0f, 23.5f}, 2.2f, 1.6f); }),
             c.ribbonShade);
        fill(img, at(loop), [&](Vec2 p) {
            Vec2 q = f.local(p);
            return mix(c.ribbon, c.ribbonShade, std::clamp((q.y - 8) / 10.0f, 0.0f, 1.0f));
        });
        fill(img, at(hole), c.ribbonShade * 0.8f);
    }
    fill(img, at([](Vec2 q) { return sdCircle(q, {22.5f, 15.5f}, 3.6f); }), [&](Vec2 p) {
        Vec2 q = f.local(p);
        return mix(tone::cream, c.ribbon, std::clamp(length(q - Vec2{21.3f, 14.3f}) / 3.5f, 0.0f, 1.0f));
    });

    // Gloss: a soft streak down the box's lit side and a glint on the lid.
    fill(img, at([](Vec2 q) { return sdSegment(q, {9.5f, 33}, {9.5f, 49}, 1.1f); }), tone::cream, 0.55f);
    fill(img, at([](Vec2 q) { return sdSegment(q, {7, 22.5f}, {13, 22.5f}, 1.0f); }), tone::cream, 0.7f);
}

Image paintPodarok() {
    Image img(45, 55);
    // Drawn one pixel in from every side so the outline stays inside.
    drawGift(img, {{1.5f, 1.5f}, 42.0f / 45.0f}, kRoseGift);
    outlineBehind(img, tone::ink, 1.4f);
    return img;
}

}  // namespace artgen
