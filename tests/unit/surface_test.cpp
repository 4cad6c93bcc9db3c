// The drawing operations on surfaces a few pixels wide, in both formats.
#include <gtest/gtest.h>

#include "tests/support/pixels.h"

namespace {

// Runs each TEST_P below once per pixel format. Expected colours therefore have to pass through
// the format too: RGB565 keeps 5, 6 and 5 bits, so a value such as 61 does not come back
// unchanged.
class SurfaceOps : public ::testing::TestWithParam<PixelFormat> {
 protected:
  PixelFormat format() const { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(BothFormats, SurfaceOps,
                         ::testing::Values(PixelFormat::XRGB8888, PixelFormat::RGB565), [](const auto& info) {
                           // The returned text becomes the suffix of the test name, so a failure
                           // tells which format it happened in.
                           return info.param == PixelFormat::RGB565 ? std::string("RGB565")
                                                                    : std::string("XRGB8888");
                         });

// A 100 x 1 pattern whose column i has red i + 1, on a 320 x 1 surface.
PatternSheet Ramp(PixelFormat format) {
  std::vector<Rgb> px;
  // Red climbs in steps of two, from 2 in column 0 to 200 in column 99, so no value overflows the
  // byte.
  for (int i = 0; i < 100; ++i) px.push_back({static_cast<std::uint8_t>((i + 1) * 2), 0, 0});
  return MakeSheet(format, 100, 1, px);
}

TEST_P(SurfaceOps, BlitClipsAtTheEdges) {
  const PatternSheet sheet = Ramp(format());
  struct Case {
    int x;
    int firstDrawn, lastDrawn;  // -1: nothing drawn
    int firstColumn;            // pattern column that lands on firstDrawn
  };
  // The pattern is 100 wide, so -100 puts its last column just left of the surface and -99 leaves
  // only column 99 visible. At 250 the columns 0 to 69 land on 250 to 319. The two huge offsets
  // still leave room in an int for adding the width.
  const Case cases[] = {
      {-100, -1, -1, 0},  {-99, 0, 0, 99},  {-1, 0, 98, 1},       {0, 0, 99, 0},           {250, 250, 319, 0},
      {319, 319, 319, 0}, {320, -1, -1, 0}, {1 << 30, -1, -1, 0}, {-(1 << 30), -1, -1, 0},
  };
  for (const Case& c : cases) {
    // A fresh surface per case, so pixels of an earlier position cannot pass for those of this
    // one.
    OwnedSurface dst(320, 1, format());
    BlitPattern(dst.View(), &sheet, 0, c.x, 0);
    for (int x = 0; x < 320; ++x) {
      const bool drawn = c.firstDrawn >= 0 && x >= c.firstDrawn && x <= c.lastDrawn;
      // The source column advances with x. For x = -1 pixel 0 shows column 1, whose red is (1 + 0
      // - 0 + 1) * 2 = 4. Mapping and unmapping that colour gives it the same loss of bits as the
      // sheet had; undrawn pixels stay black.
      const Rgb expected =
          drawn ? UnmapRgb(
                      format(),
                      MapRgb(format(),
                             {static_cast<std::uint8_t>((c.firstColumn + x - c.firstDrawn + 1) * 2), 0, 0}))
                : Rgb{};
      ASSERT_EQ(At(dst.View(), x, 0), expected) << "x=" << c.x << " at " << x;
    }
  }
}

TEST_P(SurfaceOps, NothingIsDrawnWithoutAPattern) {
  // Cells of 2 x 2 cut the 4 x 2 picture into two patterns, so 0 and 1 are the valid numbers. All
  // pixels are white, which makes any stray drawing show on the black surface.
  const PatternSheet sheet = MakeSheet(format(), 4, 2, std::vector<Rgb>(8, Rgb{255, 255, 255}), 2, 2);
  ASSERT_EQ(sheet.count, 2);
  // One below the range, the first number past its end, and one far beyond.
  for (int pattern : {-1, 2, 1000}) {
    OwnedSurface dst(4, 2, format());
    BlitPattern(dst.View(), &sheet, pattern, 0, 0);
    BlendPattern(dst.View(), &sheet, pattern, Bounds(0, 0, 4, 2), 255);
    RotatePattern(dst.View(), &sheet, pattern, 2, 1, 4, 2, 0.5, 0.5, 0);
    // A null sheet has to be accepted as well, even with a pattern number that would otherwise be
    // valid.
    BlitPattern(dst.View(), nullptr, 0, 0, 0);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(At(dst.View(), x, y), Rgb{}) << pattern;
  }
}

TEST_P(SurfaceOps, PatternsAreNumberedRowByRow) {
  // 3 x 2 patterns of 1 x 1: pattern k has blue 10 * (k + 1).
  std::vector<Rgb> px;
  // Blue runs from 40 to 240 in steps of 40, far enough apart to stay distinct in 5 bits. Pattern
  // 3 is the first cell of the second row.
  for (int k = 0; k < 6; ++k) px.push_back({0, 0, static_cast<std::uint8_t>(40 * (k + 1))});
  const PatternSheet sheet = MakeSheet(format(), 3, 2, px, 1, 1);
  for (int k = 0; k < 6; ++k) {
    OwnedSurface dst(1, 1, format());
    BlitPattern(dst.View(), &sheet, k, 0, 0);
    EXPECT_EQ(At(dst.View(), 0, 0), UnmapRgb(format(), MapRgb(format(), px[k]))) << k;
  }
}

TEST_P(SurfaceOps, KeyColourIsComparedInTheSurfaceFormat) {
  // (250, 2, 253) and the key (255, 0, 255) are one value in RGB565.
  const Rgb key{255, 0, 255}, nearKey{250, 2, 253}, ink{10, 200, 30};
  const PatternSheet sheet = MakeSheet(format(), 3, 1, {key, nearKey, ink}, 0, 0, true, key);
  OwnedSurface dst(3, 1, format());
  // A blue ground tells a skipped pixel from one drawn black.
  Fill(dst.View(), {0, 0, 255});
  BlitPattern(dst.View(), &sheet, 0, 0, 0);
  const Rgb under = UnmapRgb(format(), MapRgb(format(), {0, 0, 255}));
  EXPECT_EQ(At(dst.View(), 0, 0), under);
  // Only RGB565 merges the near key with the key and so leaves the ground visible. With 8 bits per
  // channel the two differ and the pixel is drawn.
  EXPECT_EQ(At(dst.View(), 1, 0),
            format() == PixelFormat::RGB565 ? under : UnmapRgb(format(), MapRgb(format(), nearKey)));
  EXPECT_EQ(At(dst.View(), 2, 0), UnmapRgb(format(), MapRgb(format(), ink)));

  // The blend and the rotation skip the key the same way.
  OwnedSurface blended(3, 1, format());
  // On a black surface a key that was not skipped would add its magenta here.
  BlendPattern(blended.View(), &sheet, 0, Bounds(0, 0, 3, 1), 255);
  EXPECT_EQ(At(blended.View(), 0, 0), Rgb{});
  OwnedSurface turned(3, 1, format());
  // With the anchor at the picture's top left corner, its own size and angle 0, the rotation acts
  // as a plain copy to (0, 0).
  RotatePattern(turned.View(), &sheet, 0, 0, 0, 3, 1, 0, 0, 0);
  EXPECT_EQ(At(turned.View(), 0, 0), Rgb{});
  EXPECT_EQ(At(turned.View(), 2, 0), UnmapRgb(format(), MapRgb(format(), ink)));
}

// Channel arithmetic on 8-bit values with the format's own bits at the top.
std::uint8_t Channel(PixelFormat f, int value, int bits) {
  // Clears the bits that RGB565 cannot hold and leaves the rest in place: 61 in 5 bits gives 56.
  // The low bits stay zero, so white reads back as 248, 252, 248. For XRGB8888 the value passes
  // unchanged and bits has no effect.
  return static_cast<std::uint8_t>(f == PixelFormat::RGB565 ? (value >> (8 - bits)) << (8 - bits) : value);
}

TEST_P(SurfaceOps, BlendAddsTheWeightedPictureAndSaturates) {
  const Rgb picture{200, 100, 61};
  const PatternSheet sheet = MakeSheet(format(), 4, 3, std::vector<Rgb>(12, picture));
  const PixelFormat f = format();
  // The picture is cut to the format before it is weighted, because the blend reads converted
  // pixels from the sheet.
  const int s[3] = {Channel(f, 200, 5), Channel(f, 100, 6), Channel(f, 61, 5)};
  const int bits[3] = {5, 6, 5};
  struct Case {
    int alpha;
    Rgb under;
  };
  // Weights of 0 and below must add nothing, and those from 255 up must add the picture in full.
  // The coloured grounds make sums pass 255, and 1 << 30 is a weight whose product with a channel
  // would not fit in an int.
  const Case cases[] = {{0, {}},
                        {-3, {}},
                        {1, {}},
                        {128, {}},
                        {254, {}},
                        {255, {}},
                        {256, {}},
                        {10000, {}},
                        {128, {100, 200, 250}},
                        {255, {100, 200, 250}},
                        {1 << 30, {8, 8, 8}}};
  for (const Case& c : cases) {
    OwnedSurface dst(4, 3, f);
    Fill(dst.View(), c.under);
    BlendPattern(dst.View(), &sheet, 0, Bounds(0, 0, 4, 3), c.alpha);
    const int d[3] = {Channel(f, c.under.r, 5), Channel(f, c.under.g, 6), Channel(f, c.under.b, 5)};
    int expected[3];
    for (int ch = 0; ch < 3; ++ch) {
      // Red at alpha 128 adds 200 * 128 / 256 = 100. The outer cases are chosen before the product
      // is formed, so the huge alpha is never multiplied.
      const int add = c.alpha <= 0 ? 0 : c.alpha >= 255 ? s[ch] : s[ch] * c.alpha / 256;
      // Saturation comes first, then the cut to the format. Blue 61 at alpha 128 over 250 gives 30
      // + 250, held at 255; in RGB565 it is 28 + 248, held at 255 and cut to 248.
      expected[ch] = Channel(f, std::min(255, d[ch] + add), bits[ch]);
    }
    const Rgb want{static_cast<std::uint8_t>(expected[0]), static_cast<std::uint8_t>(expected[1]),
                   static_cast<std::uint8_t>(expected[2])};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) ASSERT_EQ(At(dst.View(), x, y), want) << "alpha " << c.alpha;
  }
}

TEST_P(SurfaceOps, BlendAtHalfOverBlackHalvesEachChannelRoundingDown) {
  const PatternSheet sheet = MakeSheet(format(), 1, 1, {{255, 255, 255}});
  OwnedSurface dst(1, 1, format());
  BlendPattern(dst.View(), &sheet, 0, Bounds(0, 0, 1, 1), 128);
  // For XRGB8888, 255 * 128 / 256 is 127. In RGB565 the channels start as 248, 252, 248, halve to
  // 124, 126, 124, and lose their low bits again to give 120, 124, 120.
  const Rgb expected = format() == PixelFormat::RGB565 ? Rgb{120, 124, 120} : Rgb{127, 127, 127};
  EXPECT_EQ(At(dst.View(), 0, 0), expected);
}

TEST_P(SurfaceOps, BlendScalesByNearestSampleAndClips) {
  const Rgb a{248, 0, 0}, b{0, 0, 248};  // exact in both formats
  const PatternSheet sheet = MakeSheet(format(), 2, 1, {a, b});
  OwnedSurface dst(3, 1, format());
  // Four pixels wide from x = -1: a a b b, the first cut off.
  BlendPattern(dst.View(), &sheet, 0, Bounds(-1, 0, 4, 1), 255);
  // Pixel 0 is the rectangle's second column, still in the half that belongs to a; pixels 1 and 2
  // lie in the half of b.
  EXPECT_EQ(At(dst.View(), 0, 0), a);
  EXPECT_EQ(At(dst.View(), 1, 0), b);
  EXPECT_EQ(At(dst.View(), 2, 0), b);
  // Empty and inside-out rectangles draw nothing.
  OwnedSurface empty(3, 1, format());
  // Left equals right here, and on the next line right lies before left. The third rectangle is a
  // huge one that ends exactly at x = 0, so none of its columns is on the surface.
  BlendPattern(empty.View(), &sheet, 0, TRect{2, 0, 2, 1}, 255);
  BlendPattern(empty.View(), &sheet, 0, TRect{3, 0, 1, 1}, 255);
  BlendPattern(empty.View(), &sheet, 0, Bounds(-(1 << 30), 0, 1 << 30, 1), 255);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(empty.View(), x, 0), Rgb{});
}

// A 4 x 4 picture with every pixel distinct.
PatternSheet Distinct(PixelFormat f) {
  std::vector<Rgb> px;
  // Red rises by 16 per pixel, which is two steps of a 5-bit channel, so the sixteen colours stay
  // distinct in RGB565 too.
  for (int i = 0; i < 16; ++i)
    px.push_back({static_cast<std::uint8_t>(16 * i), static_cast<std::uint8_t>(255 - 16 * i), 64});
  return MakeSheet(f, 4, 4, px);
}

TEST_P(SurfaceOps, RotationTurnsClockwiseInQuarterSteps) {
  const PatternSheet sheet = Distinct(format());
  // Reads the sheet's converted pixels, so the expected colours need no rounding of their own.
  const auto source = [&](int x, int y) { return At(sheet.image.View(), x, y); };
  struct Case {
    // A full turn is 256, which makes 64 a quarter turn; negative angles turn the other way.
    int angle;
    int (*sx)(int i, int j);  // source column for destination (i, j)
    int (*sy)(int i, int j);
  };
  // Each pair of functions is the inverse mapping, from destination back to source. At 64
  // destination (0, 0) shows source (0, 3): the bottom left corner has moved to the top left,
  // which is clockwise. At -64 it shows source (3, 0).
  const Case cases[] = {
      {0, [](int i, int) { return i; }, [](int, int j) { return j; }},
      {256, [](int i, int) { return i; }, [](int, int j) { return j; }},
      {-256, [](int i, int) { return i; }, [](int, int j) { return j; }},
      {64, [](int, int j) { return j; }, [](int i, int) { return 3 - i; }},
      {128, [](int i, int) { return 3 - i; }, [](int, int j) { return 3 - j; }},
      {192 - 256, [](int, int j) { return 3 - j; }, [](int i, int) { return i; }},
  };
  for (const Case& c : cases) {
    OwnedSurface dst(8, 8, format());
    // The picture's middle is pinned to (4, 4) at its own size, so it covers 2 to 5 on both axes
    // at every quarter turn. The margin around it must stay black.
    RotatePattern(dst.View(), &sheet, 0, 4, 4, 4, 4, 0.5, 0.5, c.angle);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
        const Rgb want = inside ? source(c.sx(x - 2, y - 2), c.sy(x - 2, y - 2)) : Rgb{};
        ASSERT_EQ(At(dst.View(), x, y), want) << "angle " << c.angle << " at " << x << "," << y;
      }
    }
  }
}

TEST_P(SurfaceOps, RotationScalesAndClips) {
  const PatternSheet sheet = Distinct(format());
  OwnedSurface dst(4, 4, format());
  // Twice the size about the picture's middle at (2, 2): the middle 2 x 2
  // source pixels cover the surface, each as a 2 x 2 block.
  RotatePattern(dst.View(), &sheet, 0, 2, 2, 8, 8, 0.5, 0.5, 0);
  // The enlarged picture spans -2 to 5, so surface pixel 0 is two pixels into it and shows source
  // pixel 1.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(dst.View(), x, y), At(sheet.image.View(), 1 + x / 2, 1 + y / 2));
  OwnedSurface none(4, 4, format());
  // A size of zero in either direction leaves nothing to sample, and the last call lies far
  // outside the surface at an angle that is no quarter turn.
  RotatePattern(none.View(), &sheet, 0, 2, 2, 0, 8, 0.5, 0.5, 0);
  RotatePattern(none.View(), &sheet, 0, 2, 2, 8, 0, 0.5, 0.5, 0);
  RotatePattern(none.View(), &sheet, 0, 1 << 30, -(1 << 30), 400, 400, 0.5, 0.5, 7);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(none.View(), x, y), Rgb{});
}

TEST_P(SurfaceOps, ClearFillsWithZero) {
  OwnedSurface dst(3, 2, format());
  // Starts from white, so the zeros found below can only come from the clear.
  Fill(dst.View(), {255, 255, 255});
  ClearSurface(dst.View());
  // Compares the raw pixel instead of its colour, so the byte of XRGB8888 that carries no channel
  // must be zero as well.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(dst.View().Pixel(x, y), 0u);
}

TEST(TurnTable, QuarterTurnsAreExactAndOnlyTheAngleModulo256Counts) {
  // Sine and cosine are fixed-point numbers with 65536 for 1. Angles wrap at 256 in both
  // directions: 300 counts as 44 and -1 as 255.
  EXPECT_EQ(TurnTable(0).cos, 65536);
  EXPECT_EQ(TurnTable(0).sin, 0);
  EXPECT_EQ(TurnTable(64).cos, 0);
  EXPECT_EQ(TurnTable(64).sin, 65536);
  EXPECT_EQ(TurnTable(300).sin, TurnTable(44).sin);
  EXPECT_EQ(TurnTable(-1).cos, TurnTable(255).cos);
}

}  // namespace

namespace {

// A canvas takes red, green, blue, 255 with no gap between rows: a 3 x 2
// surface in 16 bits has a padded row, and its 5- and 6-bit channels are
// widened so that white stays white.
TEST(CanvasBytes, AreRedGreenBlueOpaqueRowAfterRowInBothFormats) {
  // The second case has 0xAA in the unused top byte, and the output must still have 255 there. The
  // 16-bit channels widen by repeating their top bits below: red 16 becomes 16 * 8 + 16 / 4 = 132.
  const struct {
    PixelFormat format;
    std::uint32_t pixel;
    std::uint32_t expected;  // little-endian: red in the lowest byte
  } cases[] = {
      {PixelFormat::XRGB8888, 0x00123456, 0xFF563412}, {PixelFormat::XRGB8888, 0xAAFFFFFF, 0xFFFFFFFF},
      {PixelFormat::RGB565, 0xFFFF, 0xFFFFFFFF},       {PixelFormat::RGB565, 0x0000, 0xFF000000},
      {PixelFormat::RGB565, 0x8401, 0xFF088284},  // red 16 -> 132, green 32 -> 130, blue 1 -> 8
  };
  for (const auto& c : cases) {
    OwnedSurface src(3, 2, c.format);
    // Only (1, 1) gets the tested pixel. Without gaps between rows it has to arrive as word 1 * 3
    // + 1 = 4; a copy that kept the row padding would shift it.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) src.View().SetPixel(x, y, x == 1 && y == 1 ? c.pixel : 0);
    std::vector<std::uint32_t> out(7, 0x12345678);  // one word past the end
    CopyAsCanvasBytes(src.View(), out.data());
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(out[i], i == 4 ? c.expected : 0xFF000000u) << c.pixel << " at " << i;
    EXPECT_EQ(out[6], 0x12345678u) << "written past the end";
  }
}

}  // namespace
