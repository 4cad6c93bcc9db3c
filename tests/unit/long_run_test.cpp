// Counters that move every frame stay in range however long a scene lasts.
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/intro_harness.h"

namespace {

// Sets counters that grow by the frame or by the second at or next to an end of the 32-bit range,
// then runs a few steps through the harness. The spiral angle has to wrap, while the curtains and
// the scene clock have to stop.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr int kSpiralStart = *SceneStartSecond(kSceneSpiral);

TEST(LongRun, SpiralAngleWrapsWithoutAJumpInTheTurn) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(kSpiralStart);
  form.SpiralAngle = kMax;
  h.Frames(2);
  EXPECT_EQ(form.SpiralAngle, kMin + 1);
  // Across the wrap the low byte runs 255, 0, 1, so a turn counted in 256 steps goes on unbroken.
  EXPECT_EQ(static_cast<std::uint32_t>(form.SpiralAngle) & 255u, 1u);
}

TEST(LongRun, CurtainsSlidingOutStopAtTheEndOfTheRange) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.Ticks(kSpiralStart + kSpiralSlideOutSecond + 1);  // sliding out
  form.TopCurtainY = kMin + 1;
  form.BottomCurtainY = kMax - 1;
  // Either curtain has one unit left, so three frames would carry it past the end.
  h.Frames(3);
  EXPECT_EQ(form.TopCurtainY, kMin);
  EXPECT_EQ(form.BottomCurtainY, kMax);
}

TEST(LongRun, SceneClockSecondsStopAtTheEndOfTheRange) {
  IntroHarness h;
  TMainForm& form = h.Start();
  // The first tick reaches kMax; the other two must leave it there.
  form.SceneSeconds = kMax - 1;
  h.Ticks(3);
  EXPECT_EQ(form.SceneSeconds, kMax);
  EXPECT_EQ(CurrentScene, kSceneLandscape);
}

}  // namespace
