/*
 * Paints the effects the pictures add around their own shapes: additive stars, layered lettering,
 * darkened edges and an outline behind whatever a canvas already holds. Nothing is kept between
 * calls; each function changes the Image it is given, so the order of calls decides the result.
 * Outlining works from the canvas's alpha, so it has to follow the shapes and precede compositing
 * that layer onto a background.
 */
#include "common.h"

#include <cmath>

namespace artgen {

void sparkle(Image& img, Vec2 c, float size, Rgb colour, float strength) {
    // Far enough for the falloff to fade out: size 1.6 gives ceil(4.8) + 1 = 6 pixels each way.
    int r = int(std::ceil(size * 3)) + 1;
    for (int y = int(c.y) - r; y <= int(c.y) + r; ++y)
        for (int x = int(c.x) - r; x <= int(c.x) + r; ++x) {
            float dx = std::fabs(x + 0.5f - c.x), dy = std::fabs(y + 0.5f - c.y);
            float core = std::exp(-(dx * dx + dy * dy) / (0.6f * size * size));
            // Thin rays along the axes, fading with distance.
            float rays = size > 1.2f ? (std::exp(-dy * dy * 4) * std::exp(-dx / size) +
                                        std::exp(-dx * dx * 4) * std::exp(-dy / size)) * 0.35f
                                     : 0.0f;
            img.add(x, y, colour, strength * (core + rays));
        }
}

void scatterStars(Image& img, uint64_t seed, int count, float yMax, int tileWidth) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each star takes three draws in a fixed order (x, height, brightness); adding or
        // reordering one changes the whole field for a given seed.
        float x = rng.range(0, tileWidth > 0 ? float(tileWidth) : float(img.width()));
        // Squaring biases stars towards the top, where the sky is darkest.
        float v = rng.uniform();
        float y = v * v * yMax;
        float bright = rng.uniform();
        float size = bright > 0.93f ? 1.6f : bright > 0.7f ? 0.8f : 0.55f;
        // Stars dim towards yMax, keeping 30% of their strength there.
        float strength = (0.35f + 0.65f * bright) * (1.0f - 0.7f * y / yMax);
        Rgb colour = mix(tone::cream, bright > 0.5f ? tone::goldLight : tone::tealLight, 0.25f);
        sparkle(img, {x, y}, size, colour, strength);
        if (tileWidth > 0) {
            // Copies one tile to either side let a star cut by one edge continue at the opposite
            // one.
            sparkle(img, {x - tileWidth, y}, size, colour, strength);
            sparkle(img, {x + tileWidth, y}, size, colour, strength);
        }
    }
}

void drawLettering(Image& img, const Mask& inkIn, int ox, int oy, const Lettering& s) {
    // Room for the outline, glow and shadow to spread; with outline 1.4, glow radius 3 and no
    // shadow it is 2 + 9 + 0 + 2 = 13.
    const int pad = int(std::ceil(s.outlineWidth)) + 3 * s.glowRadius +
                    int(std::ceil(std::max(std::fabs(s.shadowOffset.x), std::fabs(s.shadowOffset.y)))) + 2;
    const Mask ink = padded(inkIn, pad);
    const int x0 = ox - pad, y0 = oy - pad;

    int top = ink.height(), bottom = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            if (ink.at(x, y) > 0.02f) top = std::min(top, y), bottom = std::max(bottom, y + 1);
    float gTop = s.gradientTop, gBottom = s.gradientBottom;
    // The glyph sheets set their own rows so that all letters share one gradient whatever their
    // height.
    if (gTop == 0 && gBottom == 0) gTop = float(y0 + top), gBottom = float(y0 + bottom);

    const Mask outline = s.outlineWidth > 0 ? dilate(ink, s.outlineWidth) : ink;

    // Layers go back to front: glow, shadow, outline, then the fill.
    if (s.glowRadius > 0) addMask(img, blur(dilate(ink, float(s.glowRadius)), s.glowRadius), x0, y0, s.glow, s.glowStrength);

    if (s.shadowOffset.x != 0 || s.shadowOffset.y != 0) {
        int dx = int(std::lround(s.shadowOffset.x)), dy = int(std::lround(s.shadowOffset.y));
        fillMask(img, outline, x0 + dx, y0 + dy, [&](Vec2) { return s.shadow; }, 0.85f);
    }
    if (s.outlineWidth > 0) fillMask(img, outline, x0, y0, [&](Vec2) { return s.outline; });

    const Mask soft = blur(ink, 1);
    fillMask(img, ink, x0, y0, [&](Vec2 p) {
        float t = std::clamp((p.y - gTop) / std::max(1.0f, gBottom - gTop), 0.0f, 1.0f);
        Rgb c = t < 0.5f ? mix(s.top, s.middle, t * 2) : mix(s.middle, s.bottom, t * 2 - 1);
        if (s.bevel > 0) {
            int x = int(p.x) - x0, y = int(p.y) - y0;
            // The blurred ink rises inwards, so the slope is positive on left and top edges, which
            // are lit, and negative on right and bottom ones, which darken.
            float gx = soft.get(x + 1, y) - soft.get(x - 1, y);
            float gy = soft.get(x, y + 1) - soft.get(x, y - 1);
            float l = std::clamp((gx + gy) * s.bevel, -1.0f, 1.0f);
            c = l > 0 ? mix(c, s.highlight, l) : mix(c, c * 0.55f, -l);
        }
        return c;
    });
}

void vignette(Image& img, float strength, float inner) {
    const float cx = img.width() * 0.5f, cy = img.height() * 0.5f;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            // Corners reach about sqrt(1.4) = 1.18, past the 1.15 limit, so they get the full
            // strength; mid-edges stay below it.
            float d = std::sqrt(dx * dx * 0.8f + dy * dy * 0.6f);
            float k = 1.0f - strength * smoothstep(inner, 1.15f, d);
            img.at(x, y).c = img.at(x, y).c * k;
        }
}

}  // namespace artgen

namespace artgen {

void outlineBehind(Image& img, Rgb colour, float width) {
    Mask m(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) m.at(x, y) = img.at(x, y).a;
    Mask grown = dilate(m, width);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Pixel& p = img.at(x, y);
            // The sprite goes over the outline: outline first, then the pixel.
            Pixel under{colour, grown.at(x, y)};
            float outA = p.a + under.a * (1 - p.a);
            // Where both are transparent, the division below would be by zero.
            if (outA <= 0) continue;
            // Colour is stored unmultiplied by alpha, hence the division: a half-covered pixel
            // over full outline becomes an opaque, even mix.
            p.c = (p.c * p.a + under.c * (under.a * (1 - p.a))) * (1.0f / outA);
            p.a = outA;
        }
}

}  // namespace artgen
