/*
 * Encodes pictures held in memory as uncompressed BMP files and writes byte buffers to disk. Both
 * encoders start with the same header builder, which is told the depth and the number of palette
 * entries, and then append their rows from the bottom up, each padded to a multiple of four bytes.
 * The sizes in the header are computed before any pixel is added, so header and rows must agree on
 * the row length; both take it from one function.
 */
#include "bmp.h"

#include "le_bytes.h"

#include <fstream>
#include <stdexcept>

namespace artgen {
namespace {


// Rounds the bits of a row up to whole 32-bit words. Three pixels at 24 bits are 72 bits, (72 +
// 31) / 32 = 3 words, so 12 bytes of which 3 are padding.
int rowBytes(int width, int bpp) { return ((width * bpp + 31) / 32) * 4; }

std::vector<uint8_t> headers(int width, int height, int bpp, int paletteEntries) {
    // Also the offset of the pixel data: 14 bytes of file header, 40 of picture header and 4 per
    // palette entry. With 256 entries that is 1078. The caller must append exactly that many
    // entries.
    const uint32_t headerSize = 14 + 40 + 4 * uint32_t(paletteEntries);
    const uint32_t imageSize = uint32_t(rowBytes(width, bpp)) * uint32_t(height);
    std::vector<uint8_t> out;
    out.reserve(headerSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, headerSize + imageSize);
    put32(out, 0);  // reserved
    put32(out, headerSize);
    put32(out, 40);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));  // positive: bottom-up
    put16(out, 1);                 // planes
    put16(out, uint32_t(bpp));
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi, as most tools write
    put32(out, 2835);
    put32(out, uint32_t(paletteEntries));
    put32(out, 0);  // all colours important
    return out;
}

}  // namespace

std::vector<uint8_t> encodeBmp(const IndexedPicture& pic) {
    const int entries = 1 << pic.bitsPerPixel;
    // A shorter or longer palette would move the pixels away from the offset written in the
    // header.
    if ((pic.bitsPerPixel != 4 && pic.bitsPerPixel != 8) || int(pic.palette.size()) != entries)
        throw std::runtime_error("indexed picture needs 4 or 8 bpp and a full palette");
    std::vector<uint8_t> out = headers(pic.width, pic.height, pic.bitsPerPixel, entries);
    // Palette entries are stored as blue, green, red and a zero byte.
    for (const Rgb8& c : pic.palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    const int stride = rowBytes(pic.width, pic.bitsPerPixel);
    // The height in the header is positive, so the bottom row has to come first.
    for (int y = pic.height - 1; y >= 0; --y) {
        // Zeroed for two reasons: the padding stays zero, and the 4-bit case ORs its halves into
        // the bytes.
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < pic.width; ++x) {
            // At 4 bits two pixels share a byte: indices 3 and 10 give 0x3A. Bits above the lowest
            // four are dropped, so they cannot spill into the neighbour.
            uint8_t i = pic.indices[size_t(y) * pic.width + x];
            if (pic.bitsPerPixel == 8)
                row[x] = i;
            else
                row[x / 2] |= uint8_t((x % 2 == 0) ? (i << 4) : (i & 15));  // high nibble first
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> encodeBmp(const TrueColourPicture& pic) {
    // True colour has no palette, so the pixels start at byte 54.
    std::vector<uint8_t> out = headers(pic.width, pic.height, 24, 0);
    const int stride = rowBytes(pic.width, 24);
    for (int y = pic.height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(stride), 0);
        for (int x = 0; x < pic.width; ++x) {
            const Rgb8& c = pic.pixels[size_t(y) * pic.width + x];
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // An existing file is replaced. Binary mode keeps bytes of value 10 from being expanded to
    // line ends on Windows.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A stream that failed to open ignores the write and is still in its failed state here, so
    // this check reports that case too.
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace artgen
