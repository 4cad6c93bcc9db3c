// The one-second scene clock and the frame skeleton around the scenes.
#include <gtest/gtest.h>

#include "tests/support/intro_harness.h"
#include "tests/support/pixels.h"

namespace {

TEST(SceneClock, ChoosesTheSceneFromSecondsAndScore) {
  struct Case {
    int ticks;
    int score;  // set before the last tick
    IntroScene scene;
  };
  // A score neither below nor equal to 990 matches no rule: 31 s with 1000
  // points stays in the scene before.
  const Case cases[] = {
      {0, 0, kSceneTitle},      {1, 0, kSceneTitle},       {12, 0, kSceneTitle},
      {13, 0, kSceneCaption},   {20, 0, kSceneCaption},    {21, 0, kSceneSpiral},
      {30, 0, kSceneSpiral},    {31, 0, kSceneLandscape},  {500, 980, kSceneLandscape},
      {1, 990, kSceneClosing},  {31, 990, kSceneClosing},  {3, 990, kSceneClosing},
      {31, 1000, kSceneSpiral}, {14, 1000, kSceneCaption},
  };

  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = h.Create();
    EXPECT_EQ(CurrentScene, kSceneTitle);
    h.Ticks(c.ticks > 0 ? c.ticks - 1 : 0);
    form.Score = c.score;
    if (c.ticks > 0) h.Ticks(1);
    EXPECT_EQ(CurrentScene, c.scene) << c.ticks << " ticks, score " << c.score;
    EXPECT_EQ(form.SceneSeconds, c.ticks);
  }
}

TEST(SceneClock, NeverGoesBackOnceTheGameIsWon) {
  IntroHarness h;
  TMainForm& form = h.Create();
  h.Ticks(40);
  form.Score = 990;
  h.Ticks(1);
  EXPECT_EQ(CurrentScene, kSceneClosing);
  h.Ticks(100);
  EXPECT_EQ(CurrentScene, kSceneClosing);
}

TEST(StateSetUp, GivesEveryFieldItsStartValue) {
  IntroHarness h;
  FadeAlpha = 77, RocketTick = 5, CurrentScene = kSceneLandscape;  // left over from an earlier window
  TMainForm& form = h.Create();
  EXPECT_EQ(CurrentScene, kSceneTitle);
  EXPECT_EQ(FadeAlpha, 0);
  EXPECT_EQ(RocketTick, 0);
  EXPECT_EQ(form.SceneSeconds, 0);
  EXPECT_EQ(form.Score, 0);
  EXPECT_EQ(form.TopCurtainY, -200);
  EXPECT_EQ(form.BottomCurtainY, 260);
  EXPECT_EQ(form.PlaneStep, 2);
  EXPECT_EQ(form.PlaneX, -100);
  EXPECT_EQ(form.PlaneFrame, 0);
  EXPECT_EQ(form.RocketFrame, 0);
  EXPECT_EQ(form.FinalAlpha, 0);
  EXPECT_EQ(form.ScrollX, 320);
  EXPECT_EQ(form.LayerOffset, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(form.SpiralAngle, 0);
  EXPECT_EQ(form.DXDraw.Inert.ColorTable, form.ImageList.ColorTable());
  EXPECT_EQ(form.DXDraw.Inert.DefaultColorTable, form.DXDraw.Inert.ColorTable);
}

TEST(Frame, SkippedFrameDoesNothingAtAll) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Frames(1);
  ASSERT_EQ(h.draw.presents, 1);
  const int alpha = FadeAlpha;
  h.draw.lost = true;
  h.draw.restorable = false;
  h.Frames(5);
  EXPECT_EQ(h.draw.presents, 1);
  EXPECT_EQ(FadeAlpha, alpha);
  // Before the surface is set up, no frame runs either.
  IntroHarness fresh;
  TMainForm& unshown = fresh.Create();
  unshown.DXTimerTimer(16);
  EXPECT_EQ(fresh.draw.presents, 0);
  EXPECT_EQ(FadeAlpha, 0);
  (void)form;
}

// The hint's blocks (5 x 7 per character in 6 x 11 cells, from the test
// renderer): white at (120, 225), its black shadow one pixel down and right.
TEST(Frame, ExitHintOnlyInTheClosingScene) {
  for (int number = 0; number < kSceneCount; ++number) {
    const auto scene = static_cast<IntroScene>(number);
    IntroHarness h;
    TMainForm& form = h.Start();
    CurrentScene = scene;
    form.SceneSeconds = SceneStartSecond(scene).value_or(0);
    h.Frames(1);
    const Surface& frame = h.draw.lastFrame.View();
    const Rgb white{255, 255, 255};
    if (scene == kSceneClosing) {
      EXPECT_EQ(At(frame, 120, 227), white);
      EXPECT_EQ(At(frame, 124, 233), white);
      EXPECT_EQ(At(frame, 125, 234), Rgb{});  // shadow only
      EXPECT_EQ(At(frame, 125, 228), Rgb{});
    } else if (scene == kSceneTitle || scene == kSceneCaption) {
      // Nothing of the title or the caption lies this low: the rows stay black.
      for (int y = 225; y < 240; ++y)
        for (int x = 100; x < 260; ++x) ASSERT_EQ(At(frame, x, y), Rgb{}) << SceneName(scene);
    } else {
      EXPECT_NE(At(frame, 120, 227), white) << SceneName(scene);
    }
  }
}

}  // namespace
