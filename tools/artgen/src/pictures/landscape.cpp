// The parallax landscape: a mountain backdrop and three grass strips. Each is
// laid side by side with copies of itself, so everything here wraps around
// the picture's width: noise with a horizontal period, and shapes drawn again
// one width to the left and right.
#include <cmath>

#include "../pictures.h"
#include "common.h"

namespace artgen {

namespace {

// A mountain ridge: the height (row) of the range at column x. Each octave
// is folded (1 - |2n - 1|) so the crests are sharp and the valleys round;
// the period keeps it seamless.
float ridge(float x, float base, float amplitude, float cell, uint32_t seed, int width) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < 4; ++o) {
        float n = fbm(x, 0.5f + o * 7.0f, cell, 1, seed + 31u * o, width);
        float folded = 1.0f - std::fabs(2 * n - 1);
        sum += amp * folded * folded;
        norm += amp;
        amp *= 0.45f;
        cell *= 0.5f;
    }
    return base - amplitude * sum / norm;
}

// Paints one range. Faces rising to the right look towards the dawn: the
// light is read from the ridge's slope a little up-slope of each pixel, so
// lit facets run diagonally down from the crests the way ridgelines do,
// and a rim of light sits on the crest itself. Mist gathers low down.
void paintRange(Image& img, float base, float amplitude, float cell, uint32_t seed, Rgb body, Rgb lit, Rgb haze) {
    const int w = img.width();
    auto facing = [&](float x) {
        float slope = (ridge(x + 2.5f, base, amplitude, cell, seed, w) - ridge(x - 2.5f, base, amplitude, cell, seed, w)) / 5;
        return smoothstep(-0.1f, 0.9f, -slope);
    };
    for (int x = 0; x < w; ++x) {
        float top = ridge(x + 0.5f, base, amplitude, cell, seed, w);
        for (int y = 0; y < img.height(); ++y) {
            float cov = std::clamp(y + 1.0f - top, 0.0f, 1.0f);
            if (cov <= 0) continue;
            float below = y + 0.5f - top;
            float depth = std::clamp(below / 45.0f, 0.0f, 1.0f);
            float facet = facing(x + 0.5f - below * 0.8f) * std::exp(-below / 16.0f);
            float rim = facing(x + 0.5f) * std::exp(-below / 1.8f);
            float rock = fbm(x + 0.5f + y * 0.7f, y * 1.5f, 9, 2, seed + 7, w) - 0.5f;  // faint strata
            Rgb c = mix(body, lit, std::clamp(facet * 0.55f + rim * 0.6f + rock * 0.15f, 0.0f, 1.0f));
            c = mix(c, haze, smoothstep(0.2f, 1.0f, depth) * 0.55f);
            img.over(x, y, c, cov);
        }
    }
}

// A small pagoda silhouette standing on the ground at (cx, ground).
float sdPagoda(Vec2 p, float cx, float ground) {
    float d = sdBox(p, {cx, ground - 7}, {3.5f, 7});
    for (int tier = 0; tier < 3; ++tier) {
        float y = ground - 6 - tier * 6.0f;
        float half = 8.0f - tier * 2.0f;
        // Roofs with upturned eaves.
        d = std::min(d, sdPolygon(p, {{cx - half - 1, y - 0.5f}, {cx - half + 1, y - 3}, {cx + half - 1, y - 3},
                                      {cx + half + 1, y - 0.5f}, {cx, y - 1.5f}}));
        d = std::min(d, sdBox(p, {cx, y - 4}, {half * 0.45f, 2}));
    }
    d = std::min(d, sdSegment(p, {cx, ground - 26}, {cx, ground - 32}, 0.5f));
    return d;
}

struct GrassStyle {
    int width, height;
    int solidFrom;        // rows from here down are dense turf
    int blades;
    float minHeight, maxHeight;
    float bladeWidth;
    Rgb ground, groundDeep, blade, bladeLight, tip;
    int flowers;          // small blossoms on the near grass
    uint64_t seed;
};

Image paintGrass(const GrassStyle& s) {
    Image img(s.width, s.height);
    Rng rng(s.seed);

    // Turf: a vertical gradient with fine blade streaks in wrapped noise.
    for (int y = s.solidFrom - 3; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            // A wavy top edge so the strips do not meet in straight lines.
            float edge = s.solidFrom + 3.0f * (fbm(x + 0.5f, 3.5f, 7, 2, uint32_t(s.seed) + 5, s.width) - 0.5f) * 2;
            if (y + 0.5f < edge) continue;
            float t = float(y - s.solidFrom) / std::max(1, s.height - 1 - s.solidFrom);
            float streak = fbm(x + 0.5f, y * 0.25f, 3, 2, uint32_t(s.seed), s.width);
            Rgb c = mix(s.ground, s.groundDeep, t);
            c = mix(c, s.blade, (streak - 0.5f) * 0.6f + 0.1f);
            img.over(x, y, c, 1.0f);
        }

    // Blades, back to front: taller and lighter ones later so they read on top.
    struct Blade {
        float x, base, height, lean, width;
        float shade;
    };
    std::vector<Blade> blades;
    for (int i = 0; i < s.blades; ++i) {
        Blade b;
        b.x = rng.range(0, float(s.width));
        b.base = s.solidFrom + rng.range(1, 5);
        b.height = rng.range(s.minHeight, s.maxHeight);
        b.lean = rng.range(-0.45f, 0.45f) * b.height;
        b.width = s.bladeWidth * rng.range(0.75f, 1.2f);
        b.shade = rng.uniform();
        blades.push_back(b);
    }
    std::stable_sort(blades.begin(), blades.end(), [](const Blade& a, const Blade& b) { return a.shade < b.shade; });
    for (const Blade& b : blades) {
        for (int copy = -1; copy <= 1; ++copy) {
            Vec2 base{b.x + copy * s.width, b.base};
            Vec2 tip{base.x + b.lean, std::max(0.6f, b.base - b.height)};
            Vec2 ctrl{base.x + b.lean * 0.2f, b.base - b.height * 0.6f};
            Rgb body = mix(s.blade, s.bladeLight, b.shade);
            fill(img, [&](Vec2 p) { return sdCurve(p, base, ctrl, tip, b.width, 0.55f, 8); },
                 [&](Vec2 p) {
                     float up = std::clamp((b.base - p.y) / b.height, 0.0f, 1.0f);
                     return mix(mix(s.groundDeep, body, std::min(1.0f, up * 2.5f)), s.tip, up * up * 0.7f);
                 });
        }
    }

    // Blossoms: five petals round a golden eye, sitting on top of the turf.
    // Each gets its own stretch of the tile, so they spread evenly instead of
    // gathering in a posy that repeats with every copy of the tile, and their
    // colours, sizes and heights are drawn at random rather than in turn.
    const Rgb petals[4] = {tone::roseLight, tone::cream, rgb(0xc9a0e8), rgb(0xf2c0d8)};
    const float stretch = float(s.width) / float(std::max(1, s.flowers));
    int previous = -1;
    for (int i = 0; i < s.flowers; ++i) {
        Vec2 c{(i + rng.range(0.1f, 0.9f)) * stretch, rng.range(s.solidFrom - 6.0f, s.solidFrom + 7.0f)};
        int pick = int(rng.range(0, 3.999f));
        if (pick == previous) pick = (pick + 1) % 4;
        previous = pick;
        const Rgb petal = petals[pick];
        const float size = rng.range(1.3f, 2.3f);
        const float turn = rng.range(0, 2 * kPi / 5);
        for (int copy = -1; copy <= 1; ++copy) {
            Vec2 cc{c.x + copy * s.width, c.y};
            fill(img, [&](Vec2 p) { return sdSegment(p, {cc.x, cc.y + 1}, {cc.x + 0.5f, cc.y + 7}, 0.5f); }, s.blade);
            for (int k = 0; k < 5; ++k) {
                Vec2 off = rotate({0, -size}, turn + 2 * kPi * k / 5);
                fill(img, [&](Vec2 p) { return sdCircle(p, cc + off, size * 0.75f); },
                     [&](Vec2 p) { return mix(petal, petal * 0.7f, std::clamp((p.y - cc.y + 2) / 5, 0.0f, 1.0f)); });
            }
            fill(img, [&](Vec2 p) { return sdCircle(p, cc, size * 0.5f); }, tone::gold);
        }
    }
    return img;
}

}  // namespace

Image paintGory() {
    constexpr int W = 235;
    Image img(W, 180);
    paintAll(img, [](Vec2 p) {
        static const Stop sky[] = {{0.0f, tone::night},
                                   {0.30f, tone::indigo},
                                   {0.52f, mix(tone::indigo, tone::teal, 0.55f)},
                                   {0.68f, mix(tone::teal, tone::rose, 0.35f)},
                                   {0.80f, mix(tone::rose, tone::dawn, 0.5f)},
                                   {1.0f, tone::dawn}};
        return ramp(sky, p.y / 180.0f);
    });
    scatterStars(img, 41, 45, 80, W);

    // Three ranges, far to near: the far ones melt into the dawn haze.
    paintRange(img, 118, 58, 80, 5, mix(tone::violet, tone::indigo, 0.2f), mix(tone::roseLight, tone::dawn, 0.3f),
               mix(tone::rose, tone::dawn, 0.5f));
    paintRange(img, 146, 40, 55, 9, mix(tone::teal, tone::indigo, 0.45f), mix(tone::tealLight, tone::roseLight, 0.4f),
               mix(tone::teal, tone::rose, 0.5f));
    paintRange(img, 166, 22, 40, 13, tone::tealDeep, mix(tone::teal, tone::tealLight, 0.4f), mix(tone::tealDeep, tone::teal, 0.6f));

    // A pagoda on the near hills, and a few dark firs.
    const float groundAt = ridge(70.5f, 166, 22, 40, 13, W) + 3;
    fill(img, [&](Vec2 p) { return sdPagoda(p, 70, groundAt); }, mix(tone::night, tone::tealDeep, 0.5f));
    Rng rng(77);
    for (int i = 0; i < 9; ++i) {
        float x = rng.range(0, float(W));
        if (std::fabs(x - 70) < 14) continue;
        float g = ridge(x, 166, 22, 40, 13, W) + 4;
        float h = rng.range(9, 15);
        for (int copy = -1; copy <= 1; ++copy) {
            float cx = x + copy * W;
            fill(img, [&](Vec2 p) {
                return std::min(sdPolygon(p, {{cx, g - h}, {cx + h * 0.32f, g}, {cx - h * 0.32f, g}}),
                                sdPolygon(p, {{cx, g - h * 0.6f - 3}, {cx + h * 0.4f, g - 3}, {cx - h * 0.4f, g - 3}}));
            }, mix(tone::night, tone::tealDeep, 0.7f));
        }
    }
    return img;
}

Image paintTrav2() {
    return paintGrass({62, 29, 15, 60, 8, 15, 1.1f, rgb(0x113634), rgb(0x0a2224), rgb(0x184a48), rgb(0x285f58),
                       rgb(0x4e8a7c), 0, 1201});
}

Image paintTrav3() {
    return paintGrass({62, 29, 13, 55, 9, 14, 1.2f, rgb(0x16473d), rgb(0x0d2c28), rgb(0x1f5c4a), rgb(0x367a5a),
                       rgb(0x74ac82), 0, 1301});
}

Image paintTrav1() {
    return paintGrass({128, 45, 12, 150, 10, 20, 1.5f, rgb(0x1d5a40), rgb(0x0b2520), rgb(0x267050), rgb(0x4c9a60),
                       rgb(0xa6d890), 8, 1101});
}

}  // namespace artgen
