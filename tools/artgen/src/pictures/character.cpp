// The birthday girl as the title scenes show her: facing us, smiling, in a
// party hat, holding up a cake, with balloons. "nmirras" is this picture on
// its own; the closing picture puts her among the collected gifts.
#include <cmath>

#include "../pictures.h"
#include "character.h"
#include "gift.h"

namespace artgen {

namespace {
// Shapes in the portrait's own 320 x 190 design frame.
auto scaled(Frame f, auto sdf) { return [=](Vec2 p) { return sdf(f.local(p)) * f.scale; }; }
template <class Paint>
auto scaledPaint(Frame f, Paint paint) { return [=](Vec2 p) { return paint(f.local(p)); }; }
}  // namespace

void drawBalloon(Image& img, Frame f, Vec2 c, float r, Rgb colour, Vec2 stringEnd) {
    Rgb dark = colour * 0.55f;
    fill(img, scaled(f, [=](Vec2 q) { return sdCurve(q, {c.x, c.y + r * 1.15f}, {(c.x + stringEnd.x) / 2 + 8, (c.y + stringEnd.y) / 2},
                                                     stringEnd, 0.55f, 0.55f, 12); }),
         tone::cream * 0.85f);
    fill(img, scaled(f, [=](Vec2 q) { return sdPolygon(q, {{c.x - 3, c.y + r * 1.2f}, {c.x + 3, c.y + r * 1.2f}, {c.x, c.y + r * 1.02f}}); }),
         dark);
    fill(img, scaled(f, [=](Vec2 q) { return sdEllipse(q, c, r, r * 1.15f); }), scaledPaint(f, [=](Vec2 q) {
        // Round shading: light from the upper left, a rim of reflected light.
        Vec2 d = (q - c) * (1.0f / r);
        float lit = std::clamp(0.55f - 0.5f * (d.x * 0.6f + d.y * 0.8f), 0.0f, 1.0f);
        return mix(dark, colour, lit);
    }));
    fill(img, scaled(f, [=](Vec2 q) { return sdEllipse(q, {c.x - r * 0.4f, c.y - r * 0.5f}, r * 0.18f, r * 0.3f); }),
         tone::cream, 0.8f);
}

void drawGirl(Image& img, Frame f, bool partyHat) {
    const Rgb dress = rgb(0x2a8c8c), dressShade = rgb(0x145062);
    // Long hair behind her shoulders.
    fill(img, scaled(f, [](Vec2 q) { return sdBox(q, {160, 118}, {44, 42}, 26); }),
         scaledPaint(f, [](Vec2 q) { return mix(tone::hairLight, tone::hair, std::clamp((q.y - 70) / 60, 0.0f, 1.0f)); }));
    // Shoulders and dress with a rounded collar.
    fill(img, scaled(f, [](Vec2 q) { return sdBox(q, {160, 205}, {62, 65}, 30); }), scaledPaint(f, [&](Vec2 q) {
        return mix(dress, dressShade, std::clamp((std::fabs(q.x - 150) - 20) / 40, 0.0f, 1.0f));
    }));
    fill(img, scaled(f, [](Vec2 q) { return sdBox(q, {160, 130}, {9, 10}, 4); }), tone::skinShade);  // neck
    fill(img, scaled(f, [](Vec2 q) { return std::max(sdCircle(q, {160, 140}, 22), 140 - q.y); }), tone::cream);  // collar
    fill(img, scaled(f, [](Vec2 q) { return std::max(sdCircle(q, {160, 138}, 14), 138 - q.y); }), tone::skinShade);
    // Face.
    fill(img, scaled(f, [](Vec2 q) { return sdEllipse(q, {160, 97}, 30, 33); }), scaledPaint(f, [](Vec2 q) {
        return mix(tone::skin, tone::skinShade, std::clamp((q.y - 100) / 30 + std::fabs(q.x - 155) / 80, 0.0f, 1.0f) * 0.7f);
    }));
    // Bangs: three soft locks over the forehead, and side locks.
    fill(img, scaled(f, [](Vec2 q) {
        float d = sdEllipse(q, {160, 72}, 33, 16);
        d = std::min(d, sdCurve(q, {130, 76}, {145, 90}, {158, 84}, 6, 2));
        d = std::min(d, sdCurve(q, {188, 76}, {176, 90}, {162, 84}, 6, 2));
        d = std::min(d, sdCurve(q, {131, 78}, {126, 100}, {132, 122}, 6, 3));
        d = std::min(d, sdCurve(q, {189, 78}, {194, 100}, {188, 122}, 6, 3));
        return d;
    }), scaledPaint(f, [](Vec2 q) { return mix(tone::hairLight, tone::hair, std::clamp((q.y - 60) / 30, 0.0f, 1.0f)); }));
    fill(img, scaled(f, [](Vec2 q) { return sdCurve(q, {140, 66}, {152, 60}, {166, 63}, 1.6f, 1.0f); }), tone::roseLight, 0.7f);
    // Smiling closed eyes, blush and an open smile.
    for (int side = -1; side <= 1; side += 2) {
        float x = 160 + side * 12.5f;
        fill(img, scaled(f, [=](Vec2 q) { return sdCurve(q, {x - 6, 100}, {x, 93}, {x + 6, 100}, 1.5f, 1.5f); }), tone::ink);
        fill(img, scaled(f, [=](Vec2 q) { return sdSegment(q, {x + side * 6, 100}, {x + side * 8.5f, 97.5f}, 0.9f); }), tone::ink);
        fill(img, scaled(f, [=](Vec2 q) { return sdEllipse(q, {x + side * 4, 108}, 6, 3.5f); }), tone::blush, 0.6f);
    }
    fill(img, scaled(f, [](Vec2 q) { return std::max(sdEllipse(q, {160, 113}, 7, 6), 113 - q.y); }), rgb(0xa8365a));
    fill(img, scaled(f, [](Vec2 q) { return std::max(sdEllipse(q, {160, 117}, 4, 2), 115.5f - q.y); }), tone::roseLight);
    if (!partyHat) {
        // A bow in her hair instead, where the lettering above leaves room.
        Vec2 c{190, 78};
        for (int side = -1; side <= 1; side += 2)
            fill(img, scaled(f, [=](Vec2 q) { return sdEllipse(rotate(q - c, 0.5f), {side * 6.0f, 0}, 6.5f, 4.5f); }),
                 scaledPaint(f, [=](Vec2 q) { return mix(tone::roseLight, tone::rose, std::clamp((q.y - c.y + 3) / 8, 0.0f, 1.0f)); }));
        fill(img, scaled(f, [=](Vec2 q) { return sdCircle(q, c, 3); }), tone::goldLight);
        return;
    }
    // Party hat with stripes and a pompom, tilted.
    fill(img, scaled(f, [](Vec2 q) { return sdPolygon(q, {{146, 66}, {178, 60}, {172, 22}}); }), scaledPaint(f, [](Vec2 q) {
        return std::sin((q.x * 0.35f + q.y * 0.6f)) > 0.2f ? tone::roseLight : tone::gold;
    }));
    fill(img, scaled(f, [](Vec2 q) { return sdCircle(q, {172, 21}, 6); }), tone::cream);
}

void drawCake(Image& img, Frame f) {
    // Plate, two tiers with icing drips, cream dots, candles with flames.
    fill(img, scaled(f, [](Vec2 q) { return sdEllipse(q, {160, 188}, 70, 6); }), tone::cream * 0.9f);
    fill(img, scaled(f, [](Vec2 q) { return sdBox(q, {160, 170}, {56, 16}, 4); }), scaledPaint(f, [](Vec2 q) {
        return mix(rgb(0xf4d9b0), rgb(0xc99a6a), std::clamp((q.y - 156) / 30, 0.0f, 1.0f));
    }));
    fill(img, scaled(f, [](Vec2 q) {
        float d = sdBox(q, {160, 157}, {56, 4}, 3);
        for (int i = 0; i < 8; ++i) d = std::min(d, sdSegment(q, {110 + i * 14.0f, 158}, {110 + i * 14.0f, 162 + (i % 3) * 3.0f}, 3));
        return d;
    }), tone::roseLight);
    fill(img, scaled(f, [](Vec2 q) { return sdBox(q, {160, 143}, {38, 12}, 4); }), scaledPaint(f, [](Vec2 q) {
        return mix(tone::rose, rgb(0xb03a62), std::clamp((q.y - 132) / 24, 0.0f, 1.0f));
    }));
    for (int i = 0; i < 6; ++i)
        fill(img, scaled(f, [i](Vec2 q) { return sdCircle(q, {130 + i * 12.0f, 146}, 2.2f); }), tone::cream);
    for (int i = 0; i < 5; ++i) {
        float x = 136 + i * 12.0f;
        fill(img, scaled(f, [x](Vec2 q) { return sdBox(q, {x, 126}, {2.2f, 6}); }), scaledPaint(f, [x](Vec2 q) {
            return std::sin((q.y - q.x * 0.5f) * 0.9f) > 0 ? tone::cream : tone::tealLight;
        }));
        fill(img, scaled(f, [x](Vec2 q) { return opSmoothUnion(sdCircle(q, {x, 115}, 3.0f), sdCircle(q, {x, 110}, 0.8f), 3); }),
             scaledPaint(f, [x](Vec2 q) { return mix(tone::goldLight, rgb(0xff8a3a), std::clamp(length(q - Vec2{x, 116}) / 4, 0.0f, 1.0f)); }));
    }
    // Hands holding the cake at its sides.
    for (int side = -1; side <= 1; side += 2)
        fill(img, scaled(f, [side](Vec2 q) { return sdEllipse(q, {160 + side * 57.0f, 170}, 7, 8); }), tone::skin);
}

Image paintMirra() {
    Image img(320, 190);
    // The cake stands high enough that its plate clears the picture's bottom
    // rows (they stay below the screen when she comes to rest), and she stands
    // higher still, so the candle flames burn below her chin, not over her
    // smile. The lettering of the spiral scene rests above this picture.
    const Frame cake{{0, -12}, 1}, girl{{0, -46}, 1};
    const Vec2 leftHand{104, 156}, rightHand{216, 156};
    // Balloons first, their strings running down behind her hands.
    drawBalloon(img, cake, {58, 70}, 19, tone::rose, leftHand);
    drawBalloon(img, cake, {92, 40}, 17, tone::gold, leftHand);
    drawBalloon(img, cake, {40, 122}, 16, rgb(0x8a62c8), leftHand);
    drawBalloon(img, cake, {262, 68}, 19, tone::tealLight, rightHand);
    drawBalloon(img, cake, {228, 36}, 16, tone::roseLight, rightHand);
    drawBalloon(img, cake, {282, 120}, 16, tone::gold, rightHand);
    drawGirl(img, girl, false);
    drawCake(img, cake);
    outlineBehind(img, tone::ink, 1.5f);
    return img;
}

}  // namespace artgen
