// Checks the committed pictures and sounds against what the intro relies on:
// sizes, depths, key colours, the mirrored glider, seamless tiles, glyph
// cells and the sound format. Reads the files as the intro would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// A file that cannot be opened yields an empty vector, which the size checks in loadBmp and the
// wave test report.
std::vector<uint8_t> readFile(const std::string& rel) {
    std::ifstream f(std::string(ASSETS_DIR) + "/" + rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}
// Reads a little-endian number from its highest byte down: 28 00 00 00 gives 40. at() throws if
// the field runs past the end of the file.
uint32_t le(const std::vector<uint8_t>& d, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | d.at(at + i);
    return v;
}

// pixels stays empty when the header or the file size does not hold up, so tests check for that
// before they call at(), which has no bounds check.
struct Bmp {
    int width = 0, height = 0, bpp = 0, paletteSize = 0;
    std::vector<Rgb> palette;
    std::vector<Rgb> pixels;  // top-down
    Rgb at(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Decodes the one BMP layout the intro accepts, failing on anything else.
Bmp loadBmp(const std::string& rel) {
    const std::vector<uint8_t> d = readFile(rel);
    Bmp b;
    EXPECT_GE(d.size(), 54u) << rel;
    // EXPECT only records a failure and carries on, so this return is what keeps the header reads
    // below inside the data.
    if (d.size() < 54) return b;
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(le(d, 2, 4), d.size()) << rel;
    EXPECT_EQ(le(d, 14, 4), 40u) << rel << ": info header size";
    EXPECT_EQ(le(d, 30, 4), 0u) << rel << ": BI_RGB";
    b.width = int(le(d, 18, 4));
    // The height is signed: a negative one means rows stored top-down, and it is turned away below
    // before any pixel is read.
    b.height = int(int32_t(le(d, 22, 4)));
    b.bpp = int(le(d, 28, 2));
    b.paletteSize = int(le(d, 46, 4));
    const size_t offset = le(d, 10, 4);
    // Pixels must follow the 54 header bytes and the four-byte palette entries directly: 1078 for
    // 256 colours, 118 for 16, 54 for none.
    EXPECT_EQ(offset, 54u + 4u * b.paletteSize) << rel;
    // Entries are stored blue, green, red and an unused byte, hence the reversed offsets.
    for (int i = 0; i < b.paletteSize; ++i)
        b.palette.push_back({d[54 + 4 * i + 2], d[54 + 4 * i + 1], d[54 + 4 * i]});
    // Rows are padded to a multiple of four bytes: 62 pixels at 24 bits are 186 bytes and take
    // 188.
    const size_t stride = ((size_t(b.width) * b.bpp + 31) / 32) * 4;
    EXPECT_EQ(d.size(), offset + stride * b.height) << rel;
    if (d.size() != offset + stride * b.height || b.height <= 0) return b;
    b.pixels.resize(size_t(b.width) * b.height);
    for (int y = 0; y < b.height; ++y) {
        // The file stores the bottom row first, so y = 0 is taken from the last stored row.
        const uint8_t* row = &d[offset + stride * (b.height - 1 - y)];
        for (int x = 0; x < b.width; ++x) {
            // At 4 bits the even pixel is the high half of the byte and the odd one the low half.
            // palette.at throws on an index beyond the palette.
            Rgb& p = b.pixels[size_t(y) * b.width + x];
            if (b.bpp == 24) p = {row[3 * x + 2], row[3 * x + 1], row[3 * x]};
            else if (b.bpp == 8) p = b.palette.at(row[x]);
            else p = b.palette.at((x % 2 == 0) ? row[x / 2] >> 4 : row[x / 2] & 15);
        }
    }
    return b;
}

// A 16-bit surface cannot tell these apart from the key.
bool sameAs565(Rgb a, Rgb b) {
    // Red and blue lose three bits and green two: {250, 3, 248} matches the key {255, 0, 255},
    // while a green of 4 already differs.
    return (a.r >> 3) == (b.r >> 3) && (a.g >> 2) == (b.g >> 2) && (a.b >> 3) == (b.b >> 3);
}

// A case without a key is an opaque picture, for which the transparency checks are skipped.
struct PictureCase {
    const char* file;
    int width, height, bpp;
    std::optional<Rgb> key;
};

const PictureCase kPictures[] = {
    {"pictures/fon.bmp", 320, 160, 8, {}},
    {"pictures/plan.bmp", 400, 75, 8, Rgb{0, 255, 0}},
    {"pictures/plan2.bmp", 400, 75, 8, Rgb{0, 255, 0}},
    {"pictures/mirra.bmp", 320, 190, 8, Rgb{252, 4, 252}},
    {"pictures/qmirra.bmp", 144, 94, 4, Rgb{226, 0, 127}},
    {"pictures/trav1.bmp", 128, 45, 24, Rgb{255, 0, 255}},
    {"pictures/trav2.bmp", 62, 29, 24, Rgb{255, 0, 255}},
    {"pictures/trav3.bmp", 62, 29, 8, Rgb{255, 0, 255}},
    {"pictures/gory.bmp", 235, 180, 8, {}},
    {"pictures/podarok.bmp", 45, 55, 8, Rgb{255, 0, 255}},
    {"pictures/fonspiral.bmp", 400, 400, 8, {}},
    {"pictures/nmirras.bmp", 320, 190, 8, Rgb{252, 4, 252}},
    {"pictures/nadpis.bmp", 300, 111, 8, Rgb{255, 0, 255}},
    {"pictures/raketa.bmp", 300, 18, 8, Rgb{255, 0, 255}},
    {"pictures/quatro.bmp", 291, 240, 8, {}},
    {"pictures/presents.bmp", 210, 30, 4, {}},
    {"pictures/yellowtext.bmp", 704, 66, 8, Rgb{61, 17, 123}},
    {"pictures/darkgold.bmp", 248, 248, 4, Rgb{76, 38, 108}},
    {"banner.bmp", 193, 50, 8, {}},
};

TEST(Pictures, SizeDepthAndKeyColour) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.file);
        Bmp b = loadBmp(c.file);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        ASSERT_EQ(b.bpp, c.bpp);
        // The palette must be declared in full, 16 or 256 entries, even if the art uses fewer.
        EXPECT_EQ(b.paletteSize, c.bpp == 24 ? 0 : 1 << c.bpp);
        ASSERT_FALSE(b.pixels.empty());
        if (!c.key) continue;
        if (c.bpp != 24) {
            EXPECT_NE(std::find(b.palette.begin(), b.palette.end(), *c.key), b.palette.end());
        }
        // Exact key pixels are wanted and near ones are not, so they are counted apart; a near one
        // would vanish on a 16-bit surface.
        int transparent = 0, nearKey = 0;
        for (Rgb p : b.pixels) {
            if (p == *c.key) ++transparent;
            else if (sameAs565(p, *c.key)) ++nearKey;
        }
        EXPECT_GT(transparent, 0);
        EXPECT_EQ(nearKey, 0) << "art colours a 16-bit surface would take for the key";
    }
}

TEST(Pictures, MirraIsNmirras) { EXPECT_EQ(readFile("pictures/mirra.bmp"), readFile("pictures/nmirras.bmp")); }

TEST(Pictures, GliderHeadingLeftIsTheSheetMirrored) {
    Bmp plan = loadBmp("pictures/plan.bmp"), plan2 = loadBmp("pictures/plan2.bmp");
    // Equal pixel counts are settled first because the loop indexes both pictures by the size of
    // plan.
    ASSERT_EQ(plan.pixels.size(), plan2.pixels.size());
    for (int y = 0; y < plan.height; ++y)
        for (int x = 0; x < plan.width; ++x) ASSERT_EQ(plan2.at(x, y), plan.at(plan.width - 1 - x, y)) << x << "," << y;
    // The last five of the sheet's 75 rows must hold nothing but the key.
    for (int y = 70; y < 75; ++y)
        for (int x = 0; x < plan.width; ++x) ASSERT_EQ(plan.at(x, y), (Rgb{0, 255, 0})) << "row " << y;
}

// The step from the last column to the first must look like any other step
// between neighbouring columns.
TEST(Pictures, LayersTileWithoutSeam) {
    const char* tiles[] = {"pictures/gory.bmp", "pictures/trav1.bmp", "pictures/trav2.bmp", "pictures/trav3.bmp"};
    for (const char* file : tiles) {
        SCOPED_TRACE(file);
        Bmp b = loadBmp(file);
        ASSERT_FALSE(b.pixels.empty());
        // Difference between two columns: the absolute red, green and blue differences summed,
        // then averaged over the rows.
        auto step = [&](int xa, int xb) {
            double sum = 0;
            for (int y = 0; y < b.height; ++y) {
                Rgb p = b.at(xa, y), q = b.at(xb, y);
                sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
            }
            return sum / b.height;
        };
        // Averages the width - 1 inner steps and leaves out the wrap-around one under test. With a
        // typical step of 10 the wrap may reach 24; the constant 4 leaves room where the art is
        // almost flat.
        double typical = 0;
        for (int x = 0; x + 1 < b.width; ++x) typical += step(x, x + 1);
        typical /= b.width - 1;
        EXPECT_LE(step(b.width - 1, 0), 2.0 * typical + 4.0);
    }
}

// A key pixel in the last row would be a transparent gap below the grass.
TEST(Pictures, NearGrassReachesTheBottomEdge) {
    Bmp b = loadBmp("pictures/trav1.bmp");
    ASSERT_FALSE(b.pixels.empty());
    for (int x = 0; x < b.width; ++x) EXPECT_NE(b.at(x, b.height - 1), (Rgb{255, 0, 255})) << x;
}

TEST(Pictures, SpiralCoversEveryPixel) {
    Bmp b = loadBmp("pictures/fonspiral.bmp");
    // The sum must exceed 12, so black and near-black such as {4, 4, 4} fail.
    for (Rgb p : b.pixels) ASSERT_GT(p.r + p.g + p.b, 12);
}

// Glyph cells: the space is empty, every other glyph has ink, and no glyph
// touches its cell's left or right column (they are drawn edge to edge).
// The fonts step by the whole cell, so letters and digits must fill most of
// it or words fall apart into spaced capitals.
TEST(Pictures, GlyphSheets) {
    struct SheetCase {
        const char* file;
        int cell, columns, glyphs;
        Rgb key;
    };
    // Cell, columns and glyph count must agree with the picture sizes above: 32 cells of 22 are
    // 704 wide and 96 glyphs make 3 rows, 66 high; 8 by 8 cells of 31 are 248 square.
    const SheetCase sheets[] = {{"pictures/yellowtext.bmp", 22, 32, 96, {61, 17, 123}},
                                {"pictures/darkgold.bmp", 31, 8, 64, {76, 38, 108}}};
    for (const SheetCase& s : sheets) {
        Bmp b = loadBmp(s.file);
        ASSERT_FALSE(b.pixels.empty());
        for (int g = 0; g < s.glyphs; ++g) {
            SCOPED_TRACE(std::string(s.file) + " glyph " + std::to_string(g));
            // Glyphs run left to right, then down: glyph 33 of the first sheet is column 1, row 1,
            // so its cell starts at (22, 22).
            const int x0 = (g % s.columns) * s.cell, y0 = (g / s.columns) * s.cell;
            int ink = 0, edge = 0, left = s.cell, right = 0;
            for (int y = 0; y < s.cell; ++y)
                for (int x = 0; x < s.cell; ++x)
                    if (!(b.at(x0 + x, y0 + y) == s.key)) {
                        ++ink;
                        if (x == 0 || x == s.cell - 1) ++edge;
                        left = std::min(left, x);
                        right = std::max(right, x + 1);
                    }
            if (g == 0) EXPECT_EQ(ink, 0);
            else EXPECT_GT(ink, 6);
            EXPECT_EQ(edge, 0);
            // Glyph 0 is the space, and counting on in ASCII order puts the digits at 16 to 25 and
            // the capitals at 33 to 58. Punctuation is left out, as it may be narrow.
            const bool letterOrDigit = (g >= 16 && g <= 25) || (g >= 33 && g <= 58) || g >= 64;
            if (letterOrDigit) {
                // A cell of 22 needs ink spanning at least 17 columns and a cell of 31 at least
                // 26; with both edge columns empty the most possible is 20 and 29.
                EXPECT_GE(right - left, s.cell - 5) << "ink columns";
            }
        }
    }
}

TEST(Waves, FormatLengthAndQuietEnds) {
    struct WaveCase {
        const char* file;
        uint32_t samples;
    };
    const WaveCase waves[] = {{"waves/Hit.wav", 7814}, {"waves/Tada.wav", 27459}};
    for (const WaveCase& w : waves) {
        SCOPED_TRACE(w.file);
        std::vector<uint8_t> d = readFile(w.file);
        // Header, samples, and a pad byte after an odd-sized data chunk.
        ASSERT_EQ(d.size(), 44u + w.samples + (w.samples & 1u));
        // The RIFF size leaves out its own tag and size field but counts the pad byte: 27459
        // samples make a file of 27504 bytes and a size of 27496.
        EXPECT_EQ(le(d, 4, 4), d.size() - 8);
        EXPECT_EQ(std::string(d.begin(), d.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(d.begin() + 8, d.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(le(d, 20, 2), 1u);      // PCM
        EXPECT_EQ(le(d, 22, 2), 1u);      // mono
        EXPECT_EQ(le(d, 24, 4), 22050u);  // samples per second
        EXPECT_EQ(le(d, 34, 2), 8u);      // bits per sample
        EXPECT_EQ(std::string(d.begin() + 36, d.begin() + 40), "data");
        EXPECT_EQ(le(d, 40, 4), w.samples);
        // Stops before the pad byte, which is not a sample and would distort both the end and the
        // peak check.
        const size_t end = 44 + w.samples;
        // Silence is 128 in unsigned 8-bit sound, so both ends must lie within 2 of it.
        EXPECT_NEAR(d[44], 128, 2);  // no click at the start
        EXPECT_NEAR(d[end - 1], 128, 2);  // nor at the end
        int peak = 0;
        for (size_t i = 44; i < end; ++i) peak = std::max(peak, std::abs(int(d[i]) - 128));
        EXPECT_GT(peak, 40);  // audible
        // A full-scale sample is stored as 1 or 255, which is 127 away from the middle, so the
        // peak must stay below that.
        EXPECT_LT(peak, 127);  // not clipped
    }
}

}  // namespace
