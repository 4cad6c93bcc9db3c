// The list of files the generator writes, with the size, depth and key
// colour each one must have.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bmp.h"
#include "image.h"

namespace artgen {

struct PictureEntry {
    std::string name;
    int width, height;
    int bitsPerPixel;         // 4, 8 or 24
    std::optional<Rgb8> key;  // transparent colour; none for opaque pictures
    float dither;             // ordered-dither amplitude; 0 keeps sprites crisp
    Image (*paint)();
};

const std::vector<PictureEntry>& pictureCatalogue();

// Paints and quantises one indexed (4 or 8 bpp) entry.
IndexedPicture buildIndexed(const PictureEntry& e);
// Paints, quantises and encodes any entry into BMP bytes.
std::vector<uint8_t> buildPicture(const PictureEntry& e);

// Mirrors a picture left to right as a whole sheet (the glider heading left).
IndexedPicture mirrored(const IndexedPicture& pic);

}  // namespace artgen
