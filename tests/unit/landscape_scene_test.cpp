// Scene 3 frame by frame: layers, glider, scroller, rocket and score.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player_sprite.h"
#include "intro/scroll_text.h"
#include "platform/components/dxfont.h"
#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"
#include "tests/support/pixels.h"

namespace {

constexpr int kLandscapeTick = 31;  // the scene clock's first tick of scene 3

// Pictures of the scene list, by index.
constexpr int kPlan = 1, kPlan2 = 2, kTrav1 = 5, kTrav2 = 6, kTrav3 = 7, kGory = 8, kQMirra = 4, kRaketa = 13;

// Gets to the scene by scene-clock ticks, not by a skip, and runs no frame itself. The caller
// therefore sees the starting values: layers at offset 0 and the scroll text at the control's
// width. EXPECT is used because gtest's ASSERT macros need a function that returns void.
TMainForm& StartLandscape(IntroHarness& h) {
  TMainForm& form = h.Start();
  h.Ticks(kLandscapeTick);
  EXPECT_EQ(CurrentScene, kSceneLandscape);
  return form;
}

// Every pixel of the pattern that is not its key colour and falls on the
// surface shows at (x, y); at least one pixel is compared.
::testing::AssertionResult ShowsPattern(const Surface& back, const TPictureCollectionItem& item, int pattern,
                                        int x, int y) {
  const PatternSheet& sheet = *item.Sheet();
  TRect r;
  if (!sheet.PatternRect(pattern, r)) return ::testing::AssertionFailure() << "no pattern " << pattern;
  int compared = 0;
  for (int py = 0; py < r.Height(); ++py) {
    for (int px = 0; px < r.Width(); ++px) {
      const std::uint32_t p = sheet.image.View().Pixel(r.Left + px, r.Top + py);
      // Key-coloured pixels are passed over because they are not drawn, and those off the surface
      // because there is nothing to read there. The bounds are tested before the surface is read
      // below.
      if ((sheet.transparent && p == sheet.key) || x + px < 0 || y + py < 0 || x + px >= back.width ||
          y + py >= back.height)
        continue;
      ++compared;
      if (back.Pixel(x + px, y + py) != p)
        return ::testing::AssertionFailure() << item.Name << "[" << pattern << "] not at " << x << ", " << y
                                             << ": differs at " << x + px << ", " << y + py;
    }
  }
  // Without this, a pattern lying wholly off the surface would count as shown, since no pixel
  // could differ.
  if (compared == 0) return ::testing::AssertionFailure() << item.Name << " has nothing on the surface";
  return ::testing::AssertionSuccess();
}

// One picture to draw into the expected image. It points into the form's image lists and so is
// good only as long as the harness that owns the form.
struct Blit {
  const TPictureCollectionItem* picture;
  int pattern, x, y;
};

// Builds the expected frame from the same pictures and compares every pixel. The order of the list
// matters, as a later picture covers the earlier ones.
TEST(LandscapeScene, TheFirstFrameIsExactlyItsPicturesInOrder) {
  IntroHarness h;
  TMainForm& form = StartLandscape(h);
  h.Frames(1);

  TDXImageList& list = form.DXImageList1;
  std::vector<Blit> blits;
  // Each layer is repeated from column 0 at the width of its step until the 320 columns are
  // covered. The offsets are still 0 in this frame; they move only after the layer is drawn.
  for (int i = 0; i < 3; ++i) blits.push_back({&list.Items(kGory), 0, i * 235, 0});
  for (int i = 0; i < 7; ++i) blits.push_back({&list.Items(kTrav2), 0, i * 62, 160});
  for (int i = 0; i < 7; ++i) blits.push_back({&list.Items(kTrav3), 0, i * 62, 175});
  for (int i = 0; i < 4; ++i) blits.push_back({&list.Items(kTrav1), 0, i * 128, 195});
  blits.push_back({&list.Items(kPlan), 1, -98, 40});     // the scroll text starts at 342: off the surface
  blits.push_back({&list.Items(kQMirra), 0, 100, 100});  // the gifts are all right of 320
  blits.push_back({&list.Items(kRaketa), 0, 80, 140});
  blits.push_back({&form.ImageList.Items(1), 16, 256 + 31, 4});  // "0"

  // Made in the back buffer's own format, so that raw pixel values can be compared without
  // converting them.
  OwnedSurface expected(320, 240, h.Back().format);
  for (const Blit& b : blits) BlitPattern(expected.View(), b.picture->Sheet(), b.pattern, b.x, b.y);
  // ASSERT ends the test at the first differing pixel; a shifted picture could otherwise report up
  // to 320 * 240 = 76800 failures.
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      ASSERT_EQ(h.Back().Pixel(x, y), expected.View().Pixel(x, y)) << x << ", " << y;

  // The values after the frame. The scroll text and the layers have moved on since they were
  // drawn, the layers by 1, 2, 3 and 4 pixels. The glider moves before it is drawn, so its -98 is
  // also the column it was shown at.
  EXPECT_EQ(form.ScrollX, 319);
  EXPECT_EQ(form.LayerOffset, (std::array<std::int32_t, 4>{-1, -2, -3, -4}));
  EXPECT_EQ(form.PlaneX, -98);
  EXPECT_EQ(form.PlaneFrame, 1);
}

// Layer 0 goes down to -234 by ones and starts again, a round of 235 frames that matches the 235
// pixels between its pictures. Layer 2 goes by threes to -60, as the next step, -63, would pass
// its 62-pixel spacing.
TEST(LandscapeScene, LayersRunDownToTheirLimitAndBackToZero) {
  struct Case {
    int layer;
    std::vector<int> offsets;  // at the start of frames 1, 2, ...
  };
  std::vector<int> far;
  for (int o = 0; o >= -234; --o) far.push_back(o);
  far.push_back(0);
  std::vector<int> middle;
  for (int o = 0; o >= -60; o -= 3) middle.push_back(o);
  middle.insert(middle.end(), {0, -3});
  const Case cases[] = {{0, far}, {2, middle}};
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = StartLandscape(h);
    std::vector<int> seen;
    for (std::size_t f = 0; f < c.offsets.size(); ++f) {
      // Read before the frame, so the list holds the offset each frame starts with and begins at
      // 0.
      seen.push_back(form.LayerOffset[static_cast<std::size_t>(c.layer)]);
      h.Frames(1);
    }
    EXPECT_EQ(seen, c.offsets) << "layer " << c.layer;
  }
}

// The limits themselves do not turn the glider. From 638 it reaches 640 and keeps its step; from
// 640 it reaches 642, is past the limit, and the step becomes -2 in that same frame. The left side
// mirrors this at -500 and -502.
TEST(LandscapeScene, TheGliderTurnsBeyond640AndMinus500ShowingTheNewHeadingAtOnce) {
  struct Case {
    int fromX, step;
    int toX, toStep;
  };
  const Case cases[] = {
      {638, 2, 640, 2},     {640, 2, 642, -2},   {642, -2, 640, -2},
      {-498, -2, -500, -2}, {-500, -2, -502, 2}, {-502, 2, -500, 2},
  };
  for (const Case& c : cases) {
    IntroHarness h;
    h.draw.modes = {{800, 600, 16}};  // full screen wide enough to see the glider at 642
    TMainForm& form = StartLandscape(h);
    // Enter with Alt switches to full screen, and the check of the width makes sure the 800-pixel
    // mode is really in use.
    form.FormKeyDown(kVkReturn, true);
    ASSERT_EQ(h.Back().width, 800);
    form.PlaneX = c.fromX;
    form.PlaneStep = c.step;
    h.Frames(1);
    EXPECT_EQ(form.PlaneX, c.toX) << c.fromX;
    EXPECT_EQ(form.PlaneStep, c.toStep) << c.fromX;
    // The cases on the left lie off the surface, where there is no picture to compare, so only the
    // position and the step are checked for them.
    if (c.toX > 0) {
      const int heading = c.toStep == 2 ? kPlan : kPlan2, other = c.toStep == 2 ? kPlan2 : kPlan;
      EXPECT_TRUE(ShowsPattern(h.Back(), form.DXImageList1.Items(heading), form.PlaneFrame, c.toX, 40));
      EXPECT_FALSE(ShowsPattern(h.Back(), form.DXImageList1.Items(other), form.PlaneFrame, c.toX, 40));
    }
  }
}

// At 2 pixels a frame the way from -98 to 642 takes 370 frames, from there to -502 another 572,
// and back to -98 the last 202: 1144 together.
TEST(LandscapeScene, TheGliderTakes1144FramesThereAndBack) {
  IntroHarness h;
  TMainForm& form = StartLandscape(h);
  h.Frames(1);  // -98, heading right
  std::vector<int> frames;
  for (int f = 1; f <= 1144; ++f) {
    h.Frames(1);
    // The glider also passes -98 on its way left, so the step has to be checked too. Collecting
    // the frame numbers shows that the state returns once and not earlier.
    if (form.PlaneX == -98 && form.PlaneStep == 2) frames.push_back(f);
  }
  EXPECT_EQ(frames, std::vector<int>{1144});
}

// The text is 851 * 22 = 18722 pixels long. At -18722 it is still drawn; the next step would be
// below that, so the position goes back to the control's width, which is why two widths are tried.
TEST(LandscapeScene, TheScrollerRestartsAtTheControlWidthBelowTheTextsLength) {
  struct Case {
    int controlWidth, controlHeight;
  };
  const Case cases[] = {{320, 240}, {400, 200}};
  for (const Case& c : cases) {
    IntroHarness h;
    h.draw.controlWidth = c.controlWidth;
    h.draw.controlHeight = c.controlHeight;
    TMainForm& form = StartLandscape(h);
    EXPECT_EQ(form.ScrollX, c.controlWidth);
    form.ScrollX = -18721;  // 851 characters of 22 pixels
    std::vector<int> drawnAt;
    for (int f = 0; f < 4; ++f) {
      drawnAt.push_back(form.ScrollX);
      h.Frames(1);
    }
    EXPECT_EQ(drawnAt, (std::vector<int>{-18721, -18722, c.controlWidth, c.controlWidth - 1}));

    // The first character, "P" in Cyrillic, at ScrollX + 22 on the line 30
    // pixels above the control's bottom.
    form.ScrollX = -2;
    h.Frames(1);
    // The cast keeps the Cyrillic codes, which lie above 127, from turning negative where char is
    // signed.
    const int glyph = GlyphOf(UpperCase1251(static_cast<unsigned char>(form.ScrollText[0])));
    EXPECT_TRUE(ShowsPattern(h.Back(), form.ImageList.Items(0), glyph, 20, c.controlHeight - 30));
  }
}

// Digits are 31 pixels apart and the starting column moves left by 31 for each further digit: 256
// for one, 225 for two, 194 for three. The last digit is thus at 287 every time and, at 30 pixels
// wide, ends at 317.
TEST(LandscapeScene, TheScoreEndsAtColumn317) {
  struct Case {
    int score, x;
  };
  const Case cases[] = {{0, 256}, {9, 256}, {10, 225}, {99, 225}, {100, 194}, {990, 194}};
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = StartLandscape(h);
    form.Score = c.score;
    h.Frames(1);
    const std::string digits = std::to_string(c.score);
    for (std::size_t k = 0; k < digits.size(); ++k) {
      // The digits follow each other in the font from pattern 16 on, so a 7 is pattern 23. Digit
      // k, counted from 0, stands k + 1 steps right of the starting column.
      EXPECT_TRUE(ShowsPattern(h.Back(), form.ImageList.Items(1), 16 + (digits[k] - '0'),
                               c.x + 31 * static_cast<int>(k + 1), 4))
          << c.score;
    }
    EXPECT_EQ(c.x + 31 * static_cast<int>(digits.size()) + 30, 317) << c.score;
  }
}

// The rocket is 20 pixels left of the rounded position and 40 below it. 100.5 rounds down to 100
// and gives 80, while 101.5 rounds up to 102 and gives 82; rounding halves upwards would give 81
// for the first.
TEST(LandscapeScene, TheRocketHangsUnderThePlayerRoundedHalfToEven) {
  struct Case {
    double playerX, playerY;
    int x, y;
  };
  const Case cases[] = {
      {100, 100, 80, 140}, {100.5, 100.5, 80, 140}, {101.5, 99.5, 82, 140}, {2, 2, -18, 42}};
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = StartLandscape(h);
    h.input.focus = false;  // no keys: the Player stays
    Player->X = c.playerX, Player->Y = c.playerY;
    h.Frames(1);
    EXPECT_TRUE(ShowsPattern(h.Back(), form.DXImageList1.Items(kRaketa), 0, c.x, c.y)) << c.playerX;
  }
}

// The pattern number is taken before the frame because the frame draws with it and may then move
// it on. Ten frames cover the full round of nine and the return to 0.
TEST(LandscapeScene, TheRocketShowsEachPatternForThreeFrames) {
  IntroHarness h;
  TMainForm& form = StartLandscape(h);
  std::vector<int> patterns;
  for (int f = 0; f < 10; ++f) {
    patterns.push_back(form.RocketFrame);
    h.Frames(1);
    EXPECT_TRUE(ShowsPattern(h.Back(), form.DXImageList1.Items(kRaketa), patterns.back(), 80, 140)) << f;
  }
  EXPECT_EQ(patterns, (std::vector<int>{0, 0, 0, 1, 1, 1, 2, 2, 2, 0}));
}

TEST(ScrollText, Has851CharactersEndingInBayAndAGlyphForEach) {
  const std::string text = GreetingText();
  ASSERT_EQ(text.size(), 851u);
  // The last 76 characters are 47 spaces, the three letters and 26 spaces.
  EXPECT_EQ(text.substr(851 - 76), std::string(47, ' ') + "BAY" + std::string(26, ' '));
  // The character before that tail is not a space, which makes the run of 47 exact and not just a
  // minimum.
  EXPECT_NE(text[851 - 77], ' ');
  int cyrillic = 0;
  for (unsigned char c : text) {
    EXPECT_NE(GlyphOf(UpperCase1251(c)), kNoGlyph) << int{c};
    // Adds 1 for each code from 0xC0 up, where Windows-1251 keeps the Russian alphabet. The loop
    // variable is unsigned, as a signed char would never reach 0xC0.
    cyrillic += c >= 0xC0;
  }
  EXPECT_GT(cyrillic, 851 / 2);  // mostly Russian
  for (const char* part : {"Q-Mirra", "Teal Gate crew", "FidoNet", "2:5020/0000", "@example.org"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

}  // namespace
