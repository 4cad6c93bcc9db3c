// Picture lists: lookup, the pattern grid, conversion with the surface's
// life cycle, and the colour table.
#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "intro/main_form.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dximagelist.h"
#include "tests/support/bmp.h"
#include "tests/support/memory_backends.h"
#include "tests/support/pixels.h"

namespace {

// Exercises picture lists on a drawing surface kept in memory. Small 8-bit pictures are added to a
// list, and setting up, losing or shutting down the surface creates, reloads or drops their
// converted copies, which are then checked by reading pixels from the back buffer. Lookup, pattern
// rectangles and the shared colour table need no surface. The last test loads the real catalogue
// and compares it with a table of expected entries.
struct DrawFixture {
  // The order of these members matters: draw is built on backend and text, and list on draw, so
  // each must be constructed before, and destroyed after, what uses it.
  MemoryDrawBackend backend;
  BlockTextRenderer text;
  TDXDraw draw{backend, text, kIntroSurfaceMode};
  TDXImageList list{draw};

  // A 4 x 3 picture: palette entry i at pixel i mod 3; entry 0 is the key.
  TPictureCollectionItem& AddPicture(const char* name) {
    TPictureCollectionItem& item = list.Add();
    item.Name = name;
    std::vector<std::uint8_t> indices;
    // The indices run on from row to row without restarting: the top row is 0, 1, 2, 0 and the
    // second is 1, 2, 0, 1.
    for (int i = 0; i < 12; ++i) indices.push_back(static_cast<std::uint8_t>(i % 3));
    item.Picture = TDIB::FromBmp(MakeBmp8(4, 3, {{255, 0, 255}, {250, 2, 253}, {40, 80, 120}}, indices));
    item.Transparent = true;
    item.TransparentColor = {255, 0, 255};
    return item;
  }
};

TEST(PictureList, FindsByNameIgnoringLetterCase) {
  DrawFixture f;
  f.AddPicture("qmirra");
  f.AddPicture("podarok");
  for (const char* name : {"qmirra", "QMIRRA", "qMiRrA"}) EXPECT_EQ(f.list.FindPicture(name).Name, "qmirra");
  EXPECT_EQ(f.list.FindPicture("PODAROK").Name, "podarok");
  try {
    // The beginning of an existing name is not enough; the whole name has to match. The message
    // repeats the name as it was asked for.
    f.list.FindPicture("qmirr");
    FAIL() << "a missing name must fail";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Image 'qmirr' not found");
  }
}

TEST(PictureList, ConvertsWithTheSurfaceAndDropsTheCopyWhenItGoes) {
  DrawFixture f;
  TPictureCollectionItem& item = f.AddPicture("p");
  EXPECT_EQ(item.Sheet(), nullptr);
  f.draw.SetUpSurface();
  // The picture was added before there was a surface, so it is the set-up that converts it, here
  // to the 32-bit format used before full screen is chosen.
  ASSERT_NE(item.Sheet(), nullptr);
  EXPECT_EQ(item.Sheet()->image.View().format, PixelFormat::XRGB8888);

  // Full screen: converted again, to 16 bits, where the near-key colour
  // becomes the key and is skipped as well.
  f.draw.doFullScreen = true;
  f.draw.SetUpSurface();
  ASSERT_NE(item.Sheet(), nullptr);
  EXPECT_EQ(item.Sheet()->image.View().format, PixelFormat::RGB565);
  f.draw.ClearBackBuffer();
  f.draw.BlitPattern(item, 0, 0, 0);
  const Surface& back = *f.draw.BackBuffer();
  EXPECT_EQ(At(back, 0, 0), Rgb{});
  // Entry 1 is (250, 2, 253). Cut to 5, 6 and 5 bits it becomes 31, 0, 31, exactly what the key
  // (255, 0, 255) becomes, so this pixel is skipped and the cleared black shows.
  EXPECT_EQ(At(back, 1, 0), Rgb{});
  // The expected colour takes the same way into 16 bits and back, because the low bits are lost
  // there.
  EXPECT_EQ(At(back, 2, 0), UnmapRgb(PixelFormat::RGB565, MapRgb(PixelFormat::RGB565, {40, 80, 120})));

  f.draw.ShutDownSurface();
  EXPECT_EQ(item.Sheet(), nullptr);
  f.draw.BlitPattern(item, 0, 0, 0);  // no surface, no copy: nothing happens
}

TEST(PictureList, LostSurfacesAreRestoredClearedAndReloaded) {
  DrawFixture f;
  TPictureCollectionItem& item = f.AddPicture("p");
  f.draw.SetUpSurface();
  Fill(*f.draw.BackBuffer(), {9, 9, 9});
  f.backend.lost = true;
  f.backend.restorable = false;
  // SurfaceReady does more than ask: it also tries to restore a lost surface. While that is
  // impossible it returns false, and a later call can still succeed.
  EXPECT_FALSE(f.draw.SurfaceReady());
  f.backend.restorable = true;
  EXPECT_TRUE(f.draw.SurfaceReady());
  // The (9, 9, 9) filled in before the loss is gone, so a restored surface starts out black.
  EXPECT_EQ(At(*f.draw.BackBuffer(), 0, 0), Rgb{});
  EXPECT_NE(item.Sheet(), nullptr);
}

TEST(PictureList, PatternGridIsNumberedRowByRow) {
  DrawFixture f;
  TPictureCollectionItem& whole = f.AddPicture("whole");
  // With no pattern size set, the whole picture counts as one pattern.
  EXPECT_EQ(whole.PatternCount(), 1);
  EXPECT_EQ(whole.PatternRect(0), Bounds(0, 0, 4, 3));
  EXPECT_EQ(whole.PatternRect(1), std::nullopt);
  TPictureCollectionItem& grid = f.AddPicture("grid");
  grid.PatternWidth = 2;
  grid.PatternHeight = 1;
  // A 4 x 3 picture in cells of 2 x 1 has 2 columns and 3 rows, so 6 patterns, numbered 0 to 5.
  EXPECT_EQ(grid.PatternCount(), 6);
  // Pattern 3 is in column 3 mod 2 = 1 and row 3 / 2 = 1, hence x = 2 and y = 1.
  EXPECT_EQ(grid.PatternRect(3), Bounds(2, 1, 2, 1));
  EXPECT_EQ(grid.PatternRect(-1), std::nullopt);
  EXPECT_EQ(grid.PatternRect(6), std::nullopt);
}

TEST(PictureList, ColourTableKeepsSystemColoursThenAddsNewOnesInOrder) {
  DrawFixture f;
  TPictureCollectionItem& a = f.list.Add();
  // The single pixel uses entry 0 only, yet the other palette entries reach the table too: it is
  // built from whole palettes, not from the colours in use.
  a.Picture = TDIB::FromBmp(MakeBmp8(1, 1, {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}, {0}));
  TPictureCollectionItem& b = f.list.Add();
  b.Picture = TDIB::FromBmp(MakeBmp8(1, 1, {{4, 5, 6}, {7, 8, 9}, {255, 255, 255}}, {0}));
  const auto table = f.list.ColorTable();
  EXPECT_EQ(table[0], (Rgb{0, 0, 0}));
  EXPECT_EQ(table[7], (Rgb{192, 192, 192}));
  EXPECT_EQ(table[248], (Rgb{128, 128, 128}));
  EXPECT_EQ(table[255], (Rgb{255, 255, 255}));
  // New colours fill the places from 8 on, in list order and then palette order. Of the six
  // entries given, three are new and take 8, 9 and 10.
  EXPECT_EQ(table[8], (Rgb{1, 2, 3}));
  EXPECT_EQ(table[9], (Rgb{4, 5, 6}));   // black was present already
  EXPECT_EQ(table[10], (Rgb{7, 8, 9}));  // (4, 5, 6) and white were present
  // The rest of the palettes are unused black entries, already present.
  EXPECT_EQ(table[11], (Rgb{0, 0, 0}));
}

// The catalogue as the intro window carries it.
TEST(Catalogue, HoldsEveryPictureWithItsSizeDepthGridAndKey) {
  DrawFixture f;
  // The glyph sheets live in a list of their own on the same draw object, so their indices start
  // at 0 again.
  TDXImageList glyphs{f.draw};
  LoadGlyphSheets(glyphs);
  LoadScenePictures(f.list);
  struct Row {
    TDXImageList* list;
    int index;
    const char* name;
    int w, h, bits, patterns;
    bool transparent;
    Rgb key;
  };
  const Row rows[] = {
      {&glyphs, 0, "yellowtext", 704, 66, 8, 96, true, {61, 17, 123}},
      {&glyphs, 1, "darkgold", 248, 248, 4, 64, true, {76, 38, 108}},
      {&f.list, 0, "fon", 320, 160, 8, 1, false, {}},
      {&f.list, 1, "plan", 400, 75, 8, 4, true, {0, 255, 0}},
      {&f.list, 2, "plan2", 400, 75, 8, 4, true, {0, 255, 0}},
      {&f.list, 3, "mirra", 320, 190, 8, 1, true, {252, 4, 252}},
      {&f.list, 4, "qmirra", 144, 94, 4, 1, true, {226, 0, 127}},
      {&f.list, 5, "trav1", 128, 45, 24, 1, true, {255, 0, 255}},
      {&f.list, 6, "trav2", 62, 29, 24, 1, true, {255, 0, 255}},
      {&f.list, 7, "trav3", 62, 29, 8, 1, true, {255, 0, 255}},
      {&f.list, 8, "gory", 235, 180, 8, 1, false, {}},
      {&f.list, 9, "podarok", 45, 55, 8, 1, true, {255, 0, 255}},
      {&f.list, 10, "fonspiral", 400, 400, 8, 1, false, {}},
      {&f.list, 11, "nmirras", 320, 190, 8, 1, true, {252, 4, 252}},
      {&f.list, 12, "nadpis", 300, 111, 8, 1, true, {255, 0, 255}},
      {&f.list, 13, "raketa", 300, 18, 8, 3, true, {255, 0, 255}},
      {&f.list, 14, "quatro", 291, 240, 8, 1, false, {}},
      {&f.list, 15, "presents", 210, 30, 4, 1, false, {}},
  };
  EXPECT_EQ(glyphs.Count(), 2);
  EXPECT_EQ(f.list.Count(), 16);
  for (const Row& r : rows) {
    // Rows are looked up by position, so a changed loading order fails here even if every picture
    // is present.
    const TPictureCollectionItem& item = r.list->Items(r.index);
    EXPECT_EQ(item.Name, r.name);
    EXPECT_EQ(item.Picture.Width(), r.w) << r.name;
    EXPECT_EQ(item.Picture.Height(), r.h) << r.name;
    EXPECT_EQ(item.Picture.BitCount(), r.bits) << r.name;
    EXPECT_EQ(item.PatternCount(), r.patterns) << r.name;
    EXPECT_EQ(item.Transparent, r.transparent) << r.name;
    // Opaque pictures have no meaningful key; their rows hold an empty colour that is not
    // compared.
    if (r.transparent) {
      EXPECT_EQ(item.TransparentColor, r.key) << r.name;
    }
  }
  // Pattern rectangles the scenes rely on.
  EXPECT_EQ(f.list.Items(1).PatternRect(2), Bounds(200, 0, 100, 70));
  // Cells of 100 x 70 fit four times across 400 and once down 75. The 5 pixel rows left over form
  // no further patterns, so 3 is the last number.
  EXPECT_EQ(f.list.Items(1).PatternRect(4), std::nullopt);
  // With 32 glyphs of 22 pixels in a row, number 32 begins the second row at y = 22. Number 95 is
  // column 31 of row 2: x = 31 * 22 = 682, y = 44.
  EXPECT_EQ(glyphs.Items(0).PatternRect(32), Bounds(0, 22, 22, 22));
  EXPECT_EQ(glyphs.Items(0).PatternRect(95), Bounds(682, 44, 22, 22));
  // The sprites' sizes come from the entries.
  EXPECT_EQ(f.list.FindPicture("QMIRRA").Width(), 144);
  EXPECT_EQ(f.list.FindPicture("Podarok").Height(), 55);
}

}  // namespace
