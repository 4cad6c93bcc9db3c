// Scenes 0, 1, 2 and 4 frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "assets/catalogue.h"
#include "tests/support/intro_harness.h"
#include "tests/support/pixels.h"

namespace {

// The picture's converted pixel at (x, y).
std::uint32_t PicturePixel(TMainForm& form, int index, int x, int y) {
  return form.DXImageList1.Items(index).Sheet()->image.View().Pixel(x, y);
}

std::uint32_t Weighted(PixelFormat f, std::uint32_t pixel, int alpha) {
  const Rgb s = UnmapRgb(f, pixel);
  return MapRgb(f,
                {static_cast<std::uint8_t>(s.r * alpha / 256), static_cast<std::uint8_t>(s.g * alpha / 256),
                 static_cast<std::uint8_t>(s.b * alpha / 256)});
}

// True when the back buffer shows picture `index` opaque at (x0, y0).
// Rows from `rows` on are not compared (the exit hint is drawn there).
bool ShowsOpaque(TMainForm& form, int index, int x0, int y0, int rows = 1 << 30) {
  const TPictureCollectionItem& p = form.DXImageList1.Items(index);
  const Surface& back = *form.DXDraw.BackBuffer();
  for (int y = 0; y < std::min(rows, p.Height()); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if (back.Pixel(x0 + x, y0 + y) != PicturePixel(form, index, x, y)) return false;
  return true;
}

TEST(TitleScene, FadesInFromBlackByThreeAndTurnsOpaqueInThe85thFrame) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 3);
  const Surface& back = h.Back();
  for (int y : {40, 100, 199})
    for (int x : {0, 160, 319})
      ASSERT_EQ(back.Pixel(x, y), Weighted(back.format, PicturePixel(form, kFon, x, y - 40), 3));
  EXPECT_EQ(back.Pixel(5, 39), 0u);
  EXPECT_EQ(back.Pixel(5, 200), 0u);
  h.Frames(83);
  EXPECT_EQ(FadeAlpha, 252);
  EXPECT_FALSE(ShowsOpaque(form, kFon, 0, 40));
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 254);
  EXPECT_TRUE(ShowsOpaque(form, kFon, 0, 40));
  h.Frames(10);
  EXPECT_EQ(FadeAlpha, 254);
}

TEST(TitleScene, HoldsThenFadesOutFromTheValueBeforeTheStep) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(6);  // a slow start: second 6 copies the picture at once
  h.Frames(1);
  EXPECT_TRUE(ShowsOpaque(form, kFon, 0, 40));
  EXPECT_EQ(FadeAlpha, 0);  // the hold neither reads nor changes it
  h.Ticks(3);
  FadeAlpha = 2;
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 0);
  EXPECT_EQ(h.Back().Pixel(160, 100), Weighted(h.Back().format, PicturePixel(form, kFon, 160, 60), 2));
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 0);
  for (int y = 0; y < 240; y += 7)
    for (int x = 0; x < 320; x += 7) ASSERT_EQ(h.Back().Pixel(x, y), 0u);
}

TEST(TitleScene, FadeOutTakes85FramesFrom254) {
  IntroHarness h;
  h.Start();
  h.Ticks(9);
  FadeAlpha = 254;
  h.Frames(84);
  EXPECT_EQ(FadeAlpha, 2);
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 0);
}

TEST(CaptionScene, StartsFromWhatTheTitleLeft) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(13);
  ASSERT_EQ(CurrentScene, kSceneCaption);
  FadeAlpha = 100;
  h.Frames(1);
  EXPECT_EQ(FadeAlpha, 103);
  EXPECT_EQ(h.Back().Pixel(55 + 100, 105 + 15),
            Weighted(h.Back().format, PicturePixel(form, kPresents, 100, 15), 103));
  EXPECT_EQ(h.Back().Pixel(54, 105), 0u);
}

TEST(SpiralScene, CurtainsSlideInRestAndSlideOut) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(21);
  ASSERT_EQ(CurrentScene, kSceneSpiral);
  h.Frames(21);
  EXPECT_EQ(form.BottomCurtainY, 239);  // the 22nd frame draws the portrait's top row
  h.Frames(69);
  EXPECT_EQ(form.TopCurtainY, -110);  // the 91st frame draws the inscription's last row
  h.Frames(110);
  EXPECT_EQ(form.TopCurtainY, 0);
  EXPECT_EQ(form.BottomCurtainY, 60);
  h.Frames(6);
  EXPECT_EQ(form.BottomCurtainY, 54);
  h.Frames(50);
  EXPECT_EQ(form.TopCurtainY, 0);
  EXPECT_EQ(form.BottomCurtainY, 54);
  h.Ticks(5);  // second 26: nothing moves
  h.Frames(30);
  EXPECT_EQ(form.TopCurtainY, 0);
  EXPECT_EQ(form.BottomCurtainY, 54);
  h.Ticks(1);
  h.Frames(30);
  EXPECT_EQ(form.TopCurtainY, -30);
  EXPECT_EQ(form.BottomCurtainY, 84);
}

TEST(SpiralScene, TurnsOnceEvery256FramesAndCoversEveryCorner) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(21);
  form.BottomCurtainY = 1000;  // curtains away: only the spiral shows
  form.TopCurtainY = -1000;
  h.Frames(1);
  OwnedSurface first(320, 240, h.Back().format);
  std::memcpy(first.View().pixels, h.Back().pixels, static_cast<std::size_t>(h.Back().pitch) * 240);
  for (int frame = 1; frame < 256; ++frame) {
    h.Frames(1);
    // The picture reaches the corners at every angle.
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}}) {
      ASSERT_NE(UnmapRgb(h.Back().format, h.Back().Pixel(x, y)), Rgb{}) << "frame " << frame;
    }
  }
  h.Frames(1);  // angle 256 is angle 0
  EXPECT_EQ(std::memcmp(first.View().pixels, h.Back().pixels, static_cast<std::size_t>(h.Back().pitch) * 240),
            0);
  EXPECT_EQ(form.SpiralAngle % 256, 1);
}

TEST(ClosingScene, FadesInOverFiftyFramesThenStaysOpaque) {
  IntroHarness h;
  TMainForm& form = h.Start();
  form.Score = 990;
  h.Ticks(1);
  ASSERT_EQ(CurrentScene, kSceneClosing);
  h.Frames(1);
  EXPECT_EQ(h.Back().Pixel(160, 100), 0u);  // blended at 0: black
  h.Frames(49);
  EXPECT_FALSE(ShowsOpaque(form, kQuatro, 14, 0, 220));
  h.Frames(1);
  EXPECT_TRUE(ShowsOpaque(form, kQuatro, 14, 0, 220));
  EXPECT_EQ(h.Back().Pixel(13, 100), 0u);
  EXPECT_EQ(h.Back().Pixel(305, 100), 0u);
  h.Frames(10000);  // the alpha stops at 255 instead of growing without end
  EXPECT_EQ(form.FinalAlpha, 255);
  EXPECT_EQ(h.Back().Pixel(160, 100), PicturePixel(form, kQuatro, 146, 100));
}

}  // namespace
