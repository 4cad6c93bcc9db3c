// Painting shapes and masks onto an Image.
#pragma once

#include "geometry.h"
#include "image.h"

namespace artgen {

// Pixel-sample coverage of a distance: one pixel of soft edge.
inline float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Fills the shape sdf(p) <= 0, colouring each pixel with paint(p). Pixel
// centres are sampled at +0.5 so shapes can be placed on pixel grids exactly.
template <class Shape, class Paint>
void fill(Image& img, Shape&& sdf, Paint&& paint, float opacity = 1.0f) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float c = coverage(sdf(p));
            if (c > 0) img.over(x, y, paint(p), c * opacity);
        }
}

template <class Shape>
void fill(Image& img, Shape&& sdf, Rgb colour, float opacity = 1.0f) {
    fill(img, sdf, [colour](Vec2) { return colour; }, opacity);
}

// Fills the whole canvas opaquely from a per-pixel colour function.
template <class Paint>
void paintAll(Image& img, Paint&& paint) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            img.at(x, y).c = paint(Vec2{x + 0.5f, y + 0.5f});
            img.at(x, y).a = 1;
        }
}

// Composites a coverage mask placed with its top-left at (ox, oy).
template <class Paint>
void fillMask(Image& img, const Mask& m, int ox, int oy, Paint&& paint, float opacity = 1.0f) {
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            float c = m.at(x, y);
            if (c > 0) img.over(ox + x, oy + y, paint(Vec2{ox + x + 0.5f, oy + y + 0.5f}), c * opacity);
        }
}

// Adds a mask as light (for glows): colour scaled by coverage.
void addMask(Image& img, const Mask& m, int ox, int oy, Rgb colour, float strength);

// Mask utilities used by lettering and glows.
Mask dilate(const Mask& m, float radius);  // grey-scale dilation by a disc
Mask blur(const Mask& m, int radius);       // three box passes ~ gaussian
Mask padded(const Mask& m, int pad);        // grows the canvas on all sides

}  // namespace artgen

namespace artgen {
// Composites a whole layer (same size) over the image, for sprites painted
// separately so they can be outlined before they meet the background.
void composite(Image& dst, const Image& layer);
}  // namespace artgen
