// Windows BMP writer: BITMAPFILEHEADER + 40-byte BITMAPINFOHEADER, BI_RGB,
// bottom-up rows padded to 4 bytes. Indexed pictures carry a full palette
// (16 or 256 entries) and biClrUsed says so; 24-bit pictures have none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgb8 {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb8&) const = default;
};

struct IndexedPicture {
    int width = 0, height = 0;
    int bitsPerPixel = 8;           // 4 or 8
    std::vector<Rgb8> palette;      // exactly 1 << bitsPerPixel entries
    std::vector<uint8_t> indices;   // top-down, width * height
};

struct TrueColourPicture {
    int width = 0, height = 0;
    std::vector<Rgb8> pixels;       // top-down, width * height
};

std::vector<uint8_t> encodeBmp(const IndexedPicture& pic);
std::vector<uint8_t> encodeBmp(const TrueColourPicture& pic);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace artgen
