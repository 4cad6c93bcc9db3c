// What the pictures share: the night-to-dawn colours, star fields, and
// outlined gradient lettering.
#pragma once

#include "../geometry.h"
#include "../image.h"
#include "../noise.h"
#include "../paint.h"

namespace artgen {

// One palette for the whole intro, so every picture belongs to the same night.
namespace tone {
inline const Rgb night = rgb(0x0c0a22);     // deepest sky
inline const Rgb indigo = rgb(0x231c52);
inline const Rgb violet = rgb(0x5b3f8e);
inline const Rgb lilac = rgb(0x9a7cc4);
inline const Rgb tealDeep = rgb(0x0b3440);
inline const Rgb teal = rgb(0x1c6f78);
inline const Rgb tealLight = rgb(0x5fb3aa);
inline const Rgb rose = rgb(0xe86f8a);
inline const Rgb roseLight = rgb(0xf7a8b8);
inline const Rgb dawn = rgb(0xffb38a);      // the glow at the horizon
inline const Rgb gold = rgb(0xf5b82e);
inline const Rgb goldLight = rgb(0xffe28a);
inline const Rgb goldDeep = rgb(0xb8741a);
inline const Rgb cream = rgb(0xfff4dc);
inline const Rgb ink = rgb(0x1a0f2e);       // outlines
inline const Rgb skin = rgb(0xf8cfc4);
inline const Rgb skinShade = rgb(0xe9a7a3);
inline const Rgb blush = rgb(0xf28a9a);
inline const Rgb hair = rgb(0x6e2f48);
inline const Rgb hairLight = rgb(0xa44f68);
}  // namespace tone

// Soft stars: most tiny, a few brighter with a four-point sparkle. With a
// tile width they wrap around it so tiled skies stay seamless.
void scatterStars(Image& img, uint64_t seed, int count, float yMax, int tileWidth = 0);
void sparkle(Image& img, Vec2 c, float size, Rgb colour, float strength);

struct Lettering {
    Rgb top, middle, bottom;     // fill gradient from the ink's top to bottom
    Rgb outline = tone::ink;
    float outlineWidth = 0;      // pixels; 0 for none
    Rgb shadow = tone::ink;
    Vec2 shadowOffset{0, 0};     // none when zero
    Rgb glow{0, 0, 0};
    int glowRadius = 0;          // none when zero
    float glowStrength = 0;
    float bevel = 0;             // strength of the lit top-left edge
    Rgb highlight = tone::cream;
    float gradientTop = 0, gradientBottom = 0;  // image rows; both 0: the ink's own extent
};

// Draws a text mask whose top-left lands at (ox, oy).
void drawLettering(Image& img, const Mask& ink, int ox, int oy, const Lettering& style);

// Darkens towards the picture's edges (pictures that fade in from black).
void vignette(Image& img, float strength, float inner);

}  // namespace artgen

namespace artgen {

// Puts a dark outline of `width` pixels behind everything painted so far on
// a keyed canvas: the cartoon edge that keeps sprites readable on any sky.
void outlineBehind(Image& img, Rgb colour, float width);

// Distances measured in a shape's own units, for shapes drawn at a scale:
// p is mapped into the shape's frame and the distance back to pixels.
struct Frame {
    Vec2 origin;
    float scale = 1;
    Vec2 local(Vec2 p) const { return (p - origin) * (1.0f / scale); }
};

}  // namespace artgen
