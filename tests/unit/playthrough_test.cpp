// The whole intro in-process on the in-memory backends: the title scenes,
// the gift game steered by an autopilot through the arrow keys, and the
// closing scene once all 990 points are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/autopilot.h"
#include "game/gift_sprite.h"
#include "game/player_sprite.h"
#include "tests/support/intro_harness.h"

namespace {

constexpr int kFramesPerTick = 60;
constexpr int kMaxTicks = 400;  // the game takes about 165 seconds of frames

void Steer(ScriptedInput& input) {
  input.ReleaseAll();
  for (int key : AutopilotKeys(Player, Gifts)) input.Hold({key});
}

TEST(Playthrough, FromTheTitleToTheClosingPictureWithAll99Gifts) {
  IntroHarness h;
  TMainForm& form = h.Start();
  std::vector<int> scenes;  // after each tick
  int ticksInGame = 0;
  while (form.Score < 990 && static_cast<int>(scenes.size()) < kMaxTicks) {
    for (int f = 0; f < kFramesPerTick; ++f) {
      Steer(h.input);
      h.Frames(1);
    }
    if (form.Score == 990) break;  // the next tick ends the game
    h.Ticks(1);
    scenes.push_back(CurrentScene);
    ticksInGame += CurrentScene == kSceneLandscape;
  }
  ASSERT_EQ(form.Score, 990);
  ASSERT_GE(scenes.size(), 31u);
  const std::vector<int> titles(scenes.begin(), scenes.begin() + 31);
  std::vector<int> expected(31, kSceneLandscape);
  std::fill(expected.begin(), expected.begin() + 12, kSceneTitle);
  std::fill(expected.begin() + 12, expected.begin() + 20, kSceneCaption);
  std::fill(expected.begin() + 20, expected.begin() + 30, kSceneSpiral);
  EXPECT_EQ(titles, expected);
  // Gift 98 reaches the surface in frame 9846 of the game.
  EXPECT_GE(ticksInGame * kFramesPerTick, 9846);
  for (const TEnemySprite* gift : Gifts) EXPECT_EQ(gift, nullptr);
  ASSERT_NE(Player, nullptr);
  EXPECT_EQ(form.DXSpriteEngine1.Engine.Count(), 1);
  EXPECT_GE(form.DXWaveList1.FindWave("Hit").CopyCount(), 1);

  // Until the next tick the game goes on without gifts.
  EXPECT_EQ(CurrentScene, kSceneLandscape);
  h.Frames(kFramesPerTick);
  EXPECT_EQ(CurrentScene, kSceneLandscape);
  h.Ticks(1);
  EXPECT_EQ(CurrentScene, kSceneClosing);
  h.input.ReleaseAll();
  const double x = Player->X, y = Player->Y;
  h.Frames(kFramesPerTick);
  EXPECT_EQ(Player->X, x);  // scene 4 no longer moves the sprites
  EXPECT_EQ(Player->Y, y);
  EXPECT_EQ(form.Score, 990);
}

}  // namespace
