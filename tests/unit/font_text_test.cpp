// DrawFontText on a 16 x 2 surface with glyphs of 2 x 1 pixels whose red
// channel names the glyph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "intro/main_form.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dxfont.h"
#include "platform/components/dximagelist.h"
#include "tests/support/bmp.h"
#include "tests/support/memory_backends.h"
#include "tests/support/pixels.h"

namespace {

// Checks DrawFontText by giving each glyph its own colour and reading back which glyph landed in
// which two-pixel cell. The fixture puts two sheets into one image list, the full one at index 0
// and a 64-glyph one at index 1, and points a font at each. Tests draw onto the small shared
// surface, then compare Row() with the expected glyph numbers or the pixels with a plain reference
// drawing. The surface keeps what was drawn, so a test that draws repeatedly must clear it first.
constexpr PixelFormat kFormat = PixelFormat::XRGB8888;
constexpr int kGlyphWidth = 2;  // pixels

// The added 1 keeps glyph 0 from having red 0; GlyphAt subtracts it again, so red 34 reads as
// glyph 33.
Rgb GlyphColour(int glyph) { return {static_cast<std::uint8_t>(glyph + 1), 100, 50}; }

// Reads the glyph drawn at x, or -1 for none.
int GlyphAt(const Surface& s, int x, int y = 0) {
  const Rgb c = At(s, x, y);
  return c == Rgb{} ? -1 : c.r - 1;
}

struct FontFixture : ::testing::Test {
  MemoryDrawBackend backend;
  BlockTextRenderer text;
  TDXDraw draw{backend, text, kIntroSurfaceMode};
  TDXImageList list{draw};
  TDXFont font;      // the full sheet, as the scroller's
  TDXFont fontOf64;  // the first 64 glyphs only, as the score's
  OwnedSurface surface{16, 2, kFormat};

  FontFixture() {
    AddSheet(kGlyphCount);
    AddSheet(64);
    font.DXImageList = &list;
    fontOf64.DXImageList = &list;
    fontOf64.FontIndex = 1;
  }
  void AddSheet(int glyphs) {
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    for (int g = 0; g < glyphs; ++g) {
      palette.push_back(GlyphColour(g));
      // Palette entry g is glyph g's colour, so both pixels of the glyph simply hold index g; an
      // 8-bit index limits a sheet to 256 glyphs.
      indices.insert(indices.end(), kGlyphWidth, static_cast<std::uint8_t>(g));
    }
    TPictureCollectionItem& item = list.Add();
    item.Picture = TDIB::FromBmp(MakeBmp8(glyphs * kGlyphWidth, 1, palette, indices));
    item.PatternWidth = kGlyphWidth;
    item.PatternHeight = 1;
    item.Restore(kFormat);
  }
  // The glyphs drawn on row 0 from x = 0 in steps of a glyph.
  std::vector<int> Row() {
    // Trailing empty cells are dropped, so an expected list ends at the last glyph drawn; gaps
    // before it stay as -1.
    std::vector<int> glyphs;
    for (int x = 0; x < surface.View().width; x += kGlyphWidth) glyphs.push_back(GlyphAt(surface.View(), x));
    while (!glyphs.empty() && glyphs.back() == -1) glyphs.pop_back();
    return glyphs;
  }
};

using FontText = FontFixture;

TEST_F(FontText, MapsEachCharacterToItsGlyphAfterUpperCasing) {
  struct Case {
    std::string text;
    std::vector<int> glyphs;  // from x = 0; the first character stands one glyph right of x
  };
  // ASCII from space to underscore maps to code minus 32, so 'A' (65) gives 33. Codes 0xC0 to 0xDF
  // give code minus 128, so 0xDF gives 95, and 0xE0 to 0xFF are upper-cased into that range first.
  // Characters without a glyph show glyph 30, which is also where '>' (62) lands.
  const Case cases[] = {
      {"A", {-1, 33}},
      {"a", {-1, 33}},
      {"z", {-1, 58}},
      {" 09_", {-1, 0, 16, 25, 63}},
      {"~", {-1, 7}},
      {"'", {-1, 30}},
      {"\n", {-1, 30}},
      {"\xB8", {-1, 30}},
      {"\xA8", {-1, 30}},
      {"`{", {-1, 30, 30}},
      {"\xC0\xE0\xDF\xFF", {-1, 64, 64, 95, 95}},
      {">", {-1, 30}},
      {std::string(1, '\0'), {-1, 30}},
  };
  for (const Case& c : cases) {
    Fill(surface.View(), {});
    DrawFontText(font, &surface.View(), 0, 0, c.text);
    EXPECT_EQ(Row(), c.glyphs) << c.text;
  }
}

TEST_F(FontText, RefreshesTheGlyphWidthOnEveryCallEvenForAnEmptyText) {
  EXPECT_EQ(font.GlyphWidth(), 0);
  DrawFontText(font, &surface.View(), 0, 0, "");
  EXPECT_EQ(font.GlyphWidth(), kGlyphWidth);
  EXPECT_EQ(Row(), std::vector<int>{});

  // The change is made in the list and not in the font, so the width must be read anew from the
  // picture on each call.
  list.Items(0).PatternWidth = 4;  // the next call sees the new width
  DrawFontText(font, nullptr, 0, 0, "");
  EXPECT_EQ(font.GlyphWidth(), 4);
}

TEST_F(FontText, WithoutAPictureListDrawsNothingAndKeepsTheWidth) {
  TDXFont none;
  DrawFontText(none, &surface.View(), 0, 0, "AB");
  EXPECT_EQ(none.GlyphWidth(), 0);
  EXPECT_EQ(Row(), std::vector<int>{});
}

TEST_F(FontText, AGlyphBeyondTheSheetDrawsNothingAndTheRestKeepTheirPlaces) {
  // The literal is split because a hex escape takes in every hex digit after it, and would swallow
  // the 2. Code 0xDF asks for glyph 95 of 64.
  DrawFontText(fontOf64, &surface.View(), 0, 0,
               "1\xDF"
               "2");
  EXPECT_EQ(Row(), (std::vector<int>{-1, 17, -1, 18}));
}

TEST_F(FontText, SkippingGlyphsOffTheSurfaceLeavesThePictureAsItWas) {
  const std::string text = "HAPPY BIRTHDAY, ~Q-MIRRA~! \xCF\xD0\xC8\xC2\xC5\xD2 'X'";
  const TPictureCollectionItem& glyphs = list.Items(0);
  // The values straddle the edges: the first glyph starts at x + 2, so 13 leaves half of it
  // visible and 14 none, while -3 cuts its left half off.
  for (int x : {-1000, -60, -41, -40, -3, -2, 0, 1, 13, 14, 15, 16, 1 << 30, -(1 << 30)}) {
    for (int y : {-1, 0, 1, 2}) {
      OwnedSurface expected(16, 2, kFormat);
      for (std::size_t k = 0; k < text.size(); ++k) {
        const int glyph = GlyphOf(UpperCase1251(static_cast<unsigned char>(text[k])));
        // Computed in 64 bits so that adding the text offset to an extreme x cannot overflow.
        const long long left = x + static_cast<long long>(k + 1) * kGlyphWidth;
        if (left < -(1LL << 31) || left > (1LL << 31) - 1) continue;  // off any surface
        BlitPattern(expected.View(), glyphs.Sheet(), glyph == kNoGlyph ? kFallbackGlyph : glyph,
                    static_cast<int>(left), y);
      }
      Fill(surface.View(), {});
      DrawFontText(font, &surface.View(), x, y, text);
      for (int py = 0; py < 2; ++py)
        for (int px = 0; px < 16; ++px)
          ASSERT_EQ(surface.View().Pixel(px, py), expected.View().Pixel(px, py))
              << "x " << x << " y " << y << " at " << px << ", " << py;
    }
  }
}

}  // namespace
