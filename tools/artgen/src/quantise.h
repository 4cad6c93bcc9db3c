// Reduces a painted Image to what a picture file can hold: a palette of 16 or
// 256 colours (or plain 24-bit), with the key colour reserved for the
// transparent pixels and kept out of the art.
#pragma once

#include <optional>

#include "bmp.h"
#include "image.h"

namespace artgen {

struct QuantiseOptions {
    int bitsPerPixel = 8;        // 4 or 8
    std::optional<Rgb8> key;     // transparent colour, palette entry 0
    float dither = 0;            // ordered-dither amplitude in 0..1 colour units
};

// Pixels with coverage below one half become the key (keyed pictures only):
// sprite edges are hard against the key and soft only inside the sprite.
IndexedPicture quantise(const Image& img, const QuantiseOptions& opt);
TrueColourPicture toTrueColour(const Image& img, std::optional<Rgb8> key);

// Colours that a 16-bit (5-6-5) surface would not tell apart from the key
// are drawn as transparent there, so art colours must avoid them too.
inline bool sameAs565(Rgb8 a, Rgb8 b) {
    return (a.r >> 3) == (b.r >> 3) && (a.g >> 2) == (b.g >> 2) && (a.b >> 3) == (b.b >> 3);
}

}  // namespace artgen
