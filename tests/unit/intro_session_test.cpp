// The session as the front ends see it: what they ask of the intro and what
// they tell it, without reaching into the window.
#include <gtest/gtest.h>

#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"

namespace {

// Each case starts a new session, so the skip is tried from the beginning and not from the scene
// the previous case ended in.
TEST(IntroSession, SkipToSceneStandsTheSceneClockInsideTheScene) {
  struct Case {
    IntroScene scene;
    int seconds;            // into the scene
    std::int32_t expected;  // the scene clock afterwards
  };
  // Zero seconds into a scene is its first tick: 1 for the title and 13 for the caption. The
  // seconds are added to that, so the landscape, whose first tick is 31, stands at 31 + 9 = 40
  // after nine. The closing scene counts from 1 again.
  const Case cases[] = {
      {kSceneTitle, 0, 1},   {kSceneTitle, 6, 7},      {kSceneCaption, 0, 13},
      {kSceneSpiral, 3, 24}, {kSceneLandscape, 9, 40}, {kSceneClosing, 0, 1},  // by winning, one tick
  };
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = h.Start();
    h.session->SkipToScene(c.scene, c.seconds);
    EXPECT_EQ(h.session->Scene(), c.scene) << SceneName(c.scene) << " " << c.seconds;
    EXPECT_EQ(form.SceneSeconds, c.expected) << SceneName(c.scene) << " " << c.seconds;
  }
}

// Each moment of the stills' table lies inside its scene and shows what
// the table says of it.
TEST(IntroSession, EachStillHoldsItsSceneAsTheTableSays) {
  // Goes through every scene twice, once for each of the two moments its row holds: the resting
  // picture and the moving one.
  for (int number = 0; number < kSceneCount; ++number) {
    const auto scene = static_cast<IntroScene>(number);
    for (const bool moving : {false, true}) {
      IntroHarness h;
      TMainForm& form = h.Start();
      // With the clock stopped, the 300 frames below can run the animation to its end without the
      // session moving on to the next scene.
      h.session->StopSceneClock();
      h.session->SkipToScene(scene, moving ? kSceneStills[scene].moving : kSceneStills[scene].shown);
      h.Frames(300);  // past the fades and the slides in
      EXPECT_EQ(h.session->Scene(), scene) << SceneName(scene) << (moving ? " moving" : " shown");
      // Kept before one more frame is run, so that the change made by exactly that frame can be
      // measured.
      const std::int32_t fade = FadeAlpha, top = form.TopCurtainY;
      h.Frames(1);
      EXPECT_EQ(h.session->Scene(), scene) << SceneName(scene) << (moving ? " moving" : " shown");
      // While moving, the upper picture must go up by one pixel in the single frame just run. At
      // rest it must stand at 0.
      if (scene == kSceneSpiral && moving) {
        EXPECT_EQ(form.TopCurtainY, top - 1) << "the spiral's pictures slide out";
      } else if (scene == kSceneSpiral) {
        EXPECT_EQ(form.TopCurtainY, 0) << "the spiral's pictures rest";
      }
      if (scene == kSceneTitle) {
        EXPECT_EQ(fade, moving ? 254 : 0)
            << (moving ? "the title's fade in is at its cap" : "the title is held without its fade");
      }
    }
  }
}

// Looks at the session and at the drawing backend each time, since the session's answer alone
// would not show that the screen really changed.
TEST(IntroSession, SwitchFullScreenGoesThereAndBack) {
  IntroHarness h;
  h.Start();
  EXPECT_FALSE(h.session->FullScreen());
  h.session->SwitchFullScreen();
  EXPECT_TRUE(h.session->FullScreen());
  EXPECT_TRUE(h.draw.fullScreen);
  h.session->SwitchFullScreen();
  EXPECT_FALSE(h.session->FullScreen());
  EXPECT_FALSE(h.draw.fullScreen);
}

// Escape without Alt ends the run, so the key must have gone through the intro's own key handling.
TEST(IntroSession, KeyDownIsHandledAsTheLoopHandlesIt) {
  IntroHarness h;
  h.Start();
  h.session->KeyDown(kVkEscape, false);
  EXPECT_FALSE(h.session->Running());
}

// Tracks are numbered from 1. Track 4 is the only one whose file cannot be played, and track 6
// counts as loaded although it is a stream. The numbers just outside the range, 0 and kTrackCount
// + 1, must give false.
TEST(IntroSession, TrackLoadedNamesTheTracksAsTheKeysNumberThem) {
  IntroHarness h;
  h.sound.files["qzmus4.xm"] = {0, 0, 0, 11};  // neither a module nor a stream
  h.sound.files["qzmus6.xm"] = {0, 0, 42, 0};  // a stream
  h.Create();
  for (int track = 1; track <= kTrackCount; ++track)
    EXPECT_EQ(h.session->TrackLoaded(track), track != 4) << "track " << track;
  EXPECT_FALSE(h.session->TrackLoaded(0));
  EXPECT_FALSE(h.session->TrackLoaded(kTrackCount + 1));
}

// The five frames move the scroll text from the control's width to 5 less, one pixel a frame,
// while the scene's seconds stay where they were.
TEST(IntroSession, RunFrameDrawsAndShowsOneFrameWithoutTheClock) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.session->SkipToScene(kSceneLandscape, 0);
  const std::int32_t seconds = form.SceneSeconds;
  // Taken as a starting value, so frames shown while the session was being set up do not count.
  const int presents = h.draw.presents;
  for (int i = 0; i < 5; ++i) h.session->RunFrame();
  EXPECT_EQ(h.draw.presents, presents + 5);
  EXPECT_EQ(form.ScrollX, form.DXDraw.Width() - 5);
  EXPECT_EQ(form.SceneSeconds, seconds);
}

// The ranges are the facts' and each counter is held to its own: one step
// past either end of any of them is seen.
TEST(IntroSession, CountersInRangeSeesEachCounterOneStepPastItsRange) {
  // Finds a counter through a function, because most are members of the form while RocketTick and
  // FadeAlpha are globals, for which the form is ignored.
  struct Counter {
    const char* name;
    std::int32_t* (*at)(TMainForm&);
    CounterRange range;
  };
  const Counter counters[] = {
      {"LayerOffset[0]", [](TMainForm& f) { return &f.LayerOffset[0]; }, kLayerOffsetRanges[0]},
      {"LayerOffset[1]", [](TMainForm& f) { return &f.LayerOffset[1]; }, kLayerOffsetRanges[1]},
      {"LayerOffset[2]", [](TMainForm& f) { return &f.LayerOffset[2]; }, kLayerOffsetRanges[2]},
      {"LayerOffset[3]", [](TMainForm& f) { return &f.LayerOffset[3]; }, kLayerOffsetRanges[3]},
      {"PlaneX", [](TMainForm& f) { return &f.PlaneX; }, kPlaneXRange},
      {"PlaneFrame", [](TMainForm& f) { return &f.PlaneFrame; }, kPlaneFrameRange},
      {"ScrollX", [](TMainForm& f) { return &f.ScrollX; }, kScrollXRange},
      {"RocketFrame", [](TMainForm& f) { return &f.RocketFrame; }, kRocketFrameRange},
      {"RocketTick", [](TMainForm&) { return &RocketTick; }, kRocketTickRange},
      {"FadeAlpha", [](TMainForm&) { return &FadeAlpha; }, kFadeAlphaRange},
      {"FinalAlpha", [](TMainForm& f) { return &f.FinalAlpha; }, kFinalAlphaRange},
  };
  IntroHarness h;
  TMainForm& form = h.Start();
  h.session->SkipToScene(kSceneLandscape, kSceneStills[kSceneLandscape].shown);
  h.Frames(3);
  // Everything must be in range before a value is touched. Otherwise a false further down could
  // come from another counter and would prove nothing about the one under test.
  ASSERT_TRUE(h.session->CountersInRange());
  for (const Counter& c : counters) {
    std::int32_t& value = *c.at(form);
    const std::int32_t kept = value;
    // Both ends belong to the range, so the values at min and max themselves must still pass.
    for (const std::int32_t edge : {c.range.min, c.range.max}) {
      value = edge;
      EXPECT_TRUE(h.session->CountersInRange()) << c.name << " at " << edge;
    }
    for (const std::int32_t past : {c.range.min - 1, c.range.max + 1}) {
      value = past;
      EXPECT_FALSE(h.session->CountersInRange()) << c.name << " at " << past;
    }
    // Put back before the next counter, so that no more than one is ever out of range at a time.
    value = kept;
  }
}

}  // namespace
