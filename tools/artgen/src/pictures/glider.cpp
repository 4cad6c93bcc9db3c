// The glider (four frames heading right) and the rocket under the player
// (three flame frames). Frames are laid side by side on one sheet.
#include <cmath>

#include "../pictures.h"
#include "common.h"

namespace artgen {

namespace {

// One glider frame with its top-left at (ox, 0); `phase` (0..3) moves the
// streamer and the wing-tip light.
void drawGlider(Image& img, float ox, int phase) {
    auto at = [ox](auto sdf) { return [=](Vec2 p) { return sdf(Vec2{p.x - ox, p.y}); }; };
    auto local = [ox](Vec2 p) { return Vec2{p.x - ox, p.y}; };
    const Rgb body = tone::cream, bodyShade = rgb(0xb7a6d6);
    const Rgb wing = rgb(0xf08aa0), wingShade = rgb(0xa8406a);

    // Streamer from the fin, waving: the wave travels one quarter per frame.
    const float shift = phase * kPi / 2;
    fill(img, at([=](Vec2 q) {
        float d = 1e9f;
        Vec2 prev{14, 17};
        for (int i = 1; i <= 12; ++i) {
            float x = 14 - i * 1.1f;
            Vec2 cur{x, 17 + 2.2f * std::sin(i * 0.55f - shift) * i / 12.0f};
            d = std::min(d, sdTaper(q, prev, cur, 1.6f - i * 0.08f, 1.6f - (i + 1) * 0.08f));
            prev = cur;
        }
        return d;
    }), tone::gold);

    // Far wing, behind the body, in shade.
    fill(img, at([](Vec2 q) { return sdPolygon(q, {{50, 34}, {60, 33}, {72, 9}, {67, 8}}); }), wingShade);
    // Tail: fin and stabiliser.
    fill(img, at([](Vec2 q) { return sdPolygon(q, {{7, 34}, {11, 17}, {18, 17}, {25, 34}}); }),
         [&](Vec2 p) { return mix(wing, wingShade, std::clamp((local(p).x - 8) / 18, 0.0f, 1.0f)); });
    fill(img, at([](Vec2 q) { return sdEllipse(q, {15, 34}, 9, 2.2f); }), wingShade);
    // Fuselage: a teardrop, cream above and lilac-shaded below, rose stripe.
    auto hull = [](Vec2 q) {
        return opSmoothUnion(sdEllipse(q, {62, 36}, 25, 7.5f), sdTaper(q, {42, 36}, {10, 33}, 6, 2), 5);
    };
    fill(img, at(hull), [&](Vec2 p) {
        Vec2 q = local(p);
        Rgb c = mix(body, bodyShade, std::clamp((q.y - 32) / 10, 0.0f, 1.0f));
        if (std::fabs(q.y - 37.5f) < 1.1f) c = mix(c, tone::rose, 0.85f);
        return c;
    });
    // Canopy with the pilot's head and a glint.
    fill(img, at([](Vec2 q) { return std::max(sdEllipse(q, {71, 31}, 11, 5.5f), q.y - 32.5f); }),
         [&](Vec2 p) { return mix(tone::tealLight, tone::teal, std::clamp((local(p).y - 26) / 6, 0.0f, 1.0f)); });
    fill(img, at([](Vec2 q) { return sdCircle(q, {69, 30}, 2.6f); }), tone::skin);
    fill(img, at([](Vec2 q) { return std::max(sdCircle(q, {68.3f, 29.3f}, 2.8f), q.y - 29.3f); }), tone::hair);
    fill(img, at([](Vec2 q) { return sdSegment(q, {74, 28}, {78, 29}, 0.7f); }), tone::cream);
    // Near wing, in front, towards the viewer, with a lit leading edge.
    fill(img, at([](Vec2 q) { return sdPolygon(q, {{50, 38}, {62, 38}, {47, 66}, {40, 65}}); }), [&](Vec2 p) {
        Vec2 q = local(p);
        float across = (q.x + (q.y - 38) * 0.45f - 50) / 10;  // 0 at the leading edge
        return mix(mix(tone::roseLight, wing, std::clamp(across * 3, 0.0f, 1.0f)), wingShade,
                   std::clamp(across - 0.4f, 0.0f, 1.0f));
    });
    // Wing-tip light, pulsing gently rather than blinking.
    float pulse = 0.6f + 0.4f * std::cos(phase * kPi / 2);
    fill(img, at([](Vec2 q) { return sdCircle(q, {43.5f, 64}, 2.0f); }), mix(tone::goldDeep, tone::goldLight, pulse));
}

// One rocket frame with its top-left at (ox, 0). The flame flickers in
// length and wobble from frame to frame.
void drawRocket(Image& img, float ox, int frame) {
    auto at = [ox](auto sdf) { return [=](Vec2 p) { return sdf(Vec2{p.x - ox, p.y}); }; };
    const float lengths[3] = {44, 52, 47};
    const float wobble[3] = {0.0f, 2.1f, 4.2f};
    const float len = lengths[frame];
    auto flame = [&](float scale, float lenScale) {
        return at([=](Vec2 q) {
            float d = 1e9f;
            Vec2 prev{54, 9};
            const int steps = 10;
            for (int i = 1; i <= steps; ++i) {
                float t = float(i) / steps;
                Vec2 cur{54 - len * lenScale * t, 9 + 1.6f * t * std::sin(t * 7 + wobble[frame])};
                float r0 = scale * (4.8f * (1 - (t - 1.0f / steps)) + 0.4f), r1 = scale * (4.8f * (1 - t) + 0.4f);
                d = std::min(d, sdTaper(q, prev, cur, r0, r1));
                prev = cur;
            }
            return d;
        });
    };
    fill(img, flame(1.0f, 1.0f), tone::rose);
    fill(img, flame(0.72f, 0.78f), rgb(0xffa040));
    fill(img, flame(0.42f, 0.5f), rgb(0xfff2b0));
    // Sparks drifting back from the flame.
    Rng rng(900 + frame);
    for (int i = 0; i < 4; ++i) {
        Vec2 c{rng.range(6, 54 - len * 0.6f), rng.range(4, 14)};
        fill(img, at([c](Vec2 q) { return std::min(sdBox(q, c, {1.6f, 0.45f}), sdBox(q, c, {0.45f, 1.6f})); }),
             tone::goldLight);
    }
    // Fins, nozzle and the body with a cream band and gold nose.
    fill(img, at([](Vec2 q) { return sdPolygon(q, {{58, 5}, {64, 5}, {70, 8}, {60, 9}}); }), tone::rose);
    fill(img, at([](Vec2 q) { return sdPolygon(q, {{58, 13}, {64, 13}, {70, 10}, {60, 9}}); }), rgb(0xa8365a));
    fill(img, at([](Vec2 q) { return sdBox(q, {56.5f, 9}, {3, 3.8f}, 0.8f); }), rgb(0x5a4a78));
    fill(img, at([](Vec2 q) { return sdSegment(q, {62, 9}, {88, 9}, 5.2f); }), [&](Vec2 p) {
        float t = std::clamp((p.y - 4) / 10.0f, 0.0f, 1.0f);
        float x = p.x - ox;
        Rgb c = x > 84 ? tone::gold : (x > 70 && x < 74 ? tone::cream : tone::roseLight);
        return mix(mix(c, tone::cream, 0.3f * (1 - t)), c * 0.6f, t * t);
    });
    fill(img, at([](Vec2 q) { return sdCircle(q, {79, 8}, 1.8f); }), tone::tealLight);  // porthole
}

}  // namespace

Image paintPlan() {
    Image img(400, 75);  // four 100 x 70 frames; the bottom 5 rows stay empty
    for (int f = 0; f < 4; ++f) drawGlider(img, 100.0f * f, f);
    outlineBehind(img, tone::ink, 1.4f);
    return img;
}

Image paintRaketa() {
    Image img(300, 18);
    for (int f = 0; f < 3; ++f) drawRocket(img, 100.0f * f, f);
    return img;
}

}  // namespace artgen
