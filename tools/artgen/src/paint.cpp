/*
 * Mask filters and whole-layer blending for glows, outlines and sprites. The filters return new
 * masks; dilate and blur keep the canvas size, so anything spreading past the border is lost
 * unless padded makes room first. addMask raises colour but leaves alpha alone, while composite
 * blends by the layer's alpha.
 */
#include "paint.h"

#include <cmath>

namespace artgen {

void addMask(Image& img, const Mask& m, int ox, int oy, Rgb colour, float strength) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) img.add(ox + x, oy + y, colour, m.at(x, y) * strength);
}

Mask dilate(const Mask& m, float radius) {
    Mask out(m.width(), m.height());
    // The weight below reaches zero at radius + 0.5, so this window covers the soft rim: radius
    // 1.5 searches offsets up to 3.
    int r = int(std::ceil(radius)) + 1;
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    float v = m.get(x + dx, y + dy);
                    if (v <= best) continue;
                    // Distance falloff keeps the outline's outer edge anti-aliased.
                    float w = std::clamp(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, v * w);
                }
            out.at(x, y) = best;
        }
    return out;
}

static Mask boxPass(const Mask& m, int r, bool horizontal) {
    Mask out(m.width(), m.height());
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            float s = 0;
            for (int k = -r; k <= r; ++k) s += horizontal ? m.get(x + k, y) : m.get(x, y + k);
            out.at(x, y) = s / float(2 * r + 1);
        }
    return out;
}

Mask blur(const Mask& m, int radius) {
    Mask out = m;
    // Each round reaches radius pixels further, so radius 4 spreads ink 12 pixels and needs that
    // much padding.
    for (int i = 0; i < 3; ++i) out = boxPass(boxPass(out, radius, true), radius, false);
    return out;
}

Mask padded(const Mask& m, int pad) {
    Mask out(m.width() + 2 * pad, m.height() + 2 * pad);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) out.at(x + pad, y + pad) = m.at(x, y);
    return out;
}

}  // namespace artgen

namespace artgen {
void composite(Image& dst, const Image& layer) {
    // at() has no range check, so layer must be at least as large as dst.
    for (int y = 0; y < dst.height(); ++y)
        for (int x = 0; x < dst.width(); ++x) dst.over(x, y, layer.at(x, y).c, layer.at(x, y).a);
}
}  // namespace artgen
