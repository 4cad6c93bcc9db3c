// The Player and the gifts in the intro window on the in-memory backends.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/gift_sprite.h"
#include "game/player_sprite.h"
#include "game/random.h"
#include "platform/engine/virtual_keys.h"
#include "tests/support/bmp.h"
#include "tests/support/intro_harness.h"
#include "tests/support/pixels.h"

namespace {

// Drives the Player and the gifts through creation, movement, catching and drawing, and checks
// positions, score, sounds and pixels. Creating the intro window fills the globals Player and
// Gifts, and closing it clears them, so a test builds its harness before touching either. Some
// tests set positions and held keys and call OnMove or the engine directly; others run whole
// frames through the harness. In an engine step the Player tests for catches before the gifts
// move, caught gifts are then freed, and the rest are drawn. Several expected numbers below depend
// on that order.
constexpr int kLandscapeTick = 31;  // the scene clock's first tick of scene 3

// An opaque picture of one colour, in the back buffer's format.
struct SolidPicture {
  // Sprites are given this item's address, so the picture must stay alive for as long as they are
  // drawn with it.
  TPictureCollectionItem item;
  SolidPicture(int w, int h, Rgb colour, PixelFormat format) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w * h), 0);
    item.Picture = TDIB::FromBmp(MakeBmp8(w, h, {colour}, indices));
    item.Restore(format);
  }
};

// Replaces the whole set of held keys. It is meant for direct calls to OnMove or the engine: a
// full frame samples the input again and overwrites what was set here.
void Hold(TMainForm& form, std::initializer_list<TDXInputState> states) {
  form.DXInput1.States = {};
  for (TDXInputState s : states) form.DXInput1.States.Include(s);
}

// One engine step of scene 3 without the landscape around it.
void EngineStep(TMainForm& form) {
  form.DXSpriteEngine1.MoveSprites(1);
  form.DXSpriteEngine1.FreeDead();
  form.DXSpriteEngine1.DrawSprites();
}

// Right and bottom edges are exclusive, so boxes that merely touch do not overlap.
bool Overlaps(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The sequence is fixed, so this pins the generator itself: RandomBelow(160) + 10 spans 10 to 169,
// and a limit of 0 gives 0.
TEST(GiftHeights, AFreshGeneratorStartsWith10_15_147_42_53) {
  RandomGenerator random;
  std::vector<int> heights;
  for (int i = 0; i < 5; ++i) heights.push_back(random.RandomBelow(160) + 10);
  EXPECT_EQ(heights, (std::vector<int>{10, 15, 147, 42, 53}));
  EXPECT_EQ(random.RandomBelow(0), 0);
}

// The second window would get other heights if the generator carried its state over from the
// first.
TEST(GiftHeights, EveryWindowPlacesItsGiftsAlike) {
  for (int window = 0; window < 2; ++window) {
    IntroHarness h;
    h.Create();
    std::vector<double> heights;
    for (int i = 0; i < 5; ++i) heights.push_back(Gifts[i]->Y);
    EXPECT_EQ(heights, (std::vector<double>{10, 15, 147, 42, 53})) << "window " << window;
    for (TEnemySprite* gift : Gifts) {
      EXPECT_GE(gift->Y, 10);
      EXPECT_LE(gift->Y, 169);
    }
  }
}

TEST(SpriteCreation, ThePlayerComesFirstThenTheGiftsFromTheRight) {
  IntroHarness h;
  TMainForm& form = h.Create();
  TSpriteEngine& root = form.DXSpriteEngine1.Engine;
  ASSERT_EQ(root.Count(), 1 + kGiftCount);
  EXPECT_EQ(&root.Items(0), Player);
  EXPECT_EQ(Player->Image, &form.DXImageList1.FindPicture("qmirra"));
  EXPECT_EQ(Player->GetBounds(), Bounds(100, 100, 144, 94));
  for (int i = 0; i < kGiftCount; ++i) {
    ASSERT_EQ(&root.Items(1 + i), Gifts[i]);
    // Gift 0 starts at 500, gift 1 at 900 and so on, all of them to the right of the 320-pixel
    // view.
    EXPECT_EQ(Gifts[i]->X, 500 + 400 * i);
    EXPECT_EQ(Gifts[i]->Image, &form.DXImageList1.FindPicture("podarok"));
    EXPECT_EQ(Gifts[i]->Width, 45);
    EXPECT_EQ(Gifts[i]->Height, 55);
  }
}

TEST(SpriteCreation, NothingDanglesOnceTheWindowOrAGiftIsGone) {
  {
    IntroHarness h;
    TMainForm& form = h.Start();
    // Kill only marks the gift; FreeDead destroys it, and that is what empties its entry in Gifts.
    Gifts[3]->Kill();
    form.DXSpriteEngine1.FreeDead();
    EXPECT_EQ(Gifts[3], nullptr);
    EXPECT_NE(Gifts[4], nullptr);
  }
  EXPECT_EQ(Player, nullptr);
  for (TEnemySprite* gift : Gifts) EXPECT_EQ(gift, nullptr);
}

TEST(PlayerMove, StepsThreePixelsAndStaysWithinTheLimits) {
  struct Case {
    double x, y;
    std::initializer_list<TDXInputState> held;
    double toX, toY;
  };
  // A step of 3 is taken first and the limits applied afterwards: from x = 175 the step right
  // gives 178, which is cut to 176. Opposite keys cancel out, and a diagonal moves 3 on both axes.
  const Case cases[] = {
      {4, 50, {isLeft}, 2, 50},  // 1 is raised to 2
      {3, 50, {isLeft}, 2, 50},
      {176, 50, {isRight}, 176, 50},  // 320 - 144
      {175, 50, {isRight}, 176, 50},
      {50, 106, {isDown}, 50, 106},  // 240 - 94 - 40
      {50, 4, {isUp}, 50, 2},
      {50, 50, {isUp, isDown}, 50, 50},
      {50, 50, {isLeft, isRight}, 50, 50},
      {50, 50, {isUp, isLeft}, 47, 47},
      {50, 50, {isDown, isRight}, 53, 53},
      {50, 50, {}, 50, 50},
      {300, 300, {}, 176, 106},  // the limits hold without a key
      {-7.5, 1.5, {}, 2, 2},
  };
  IntroHarness h;
  TMainForm& form = h.Start();
  for (const Case& c : cases) {
    Player->X = c.x, Player->Y = c.y;
    Hold(form, c.held);
    Player->OnMove(1);
    EXPECT_EQ(Player->X, c.toX) << c.x << ", " << c.y;
    EXPECT_EQ(Player->Y, c.toY) << c.x << ", " << c.y;
  }
}

TEST(PlayerMove, TheLimitsFollowTheSurfaceOfTheMoment) {
  IntroHarness h;
  // Offers the mode that the switch to full screen needs; the limits then become 496 and 346 in
  // place of 176 and 106.
  h.draw.modes = {{640, 480, 16}};
  TMainForm& form = h.Start();
  form.FormKeyDown(kVkReturn, true);  // Alt+Enter: full screen at 640 x 480
  ASSERT_EQ(form.DXDraw.SurfaceWidth(), 640);
  Player->X = 600, Player->Y = 600;
  Hold(form, {});
  Player->OnMove(1);
  EXPECT_EQ(Player->X, 640 - 144);
  EXPECT_EQ(Player->Y, 480 - 94 - 40);
}

TEST(GiftMove, ScrollsFourPixelsLeftAndStartsOverAt500) {
  struct Case {
    double x, toX;
  };
  // From -35 the step ends at -39 and stands; from -36 it would reach -40, so the gift goes back
  // to exactly 500, whatever the overshoot.
  const Case cases[] = {{500, 496}, {0, -4}, {-32, -36}, {-35, -39}, {-36, 500}, {-39, 500}, {-40.5, 500}};
  IntroHarness h;
  h.Create();
  for (const Case& c : cases) {
    Gifts[0]->X = c.x;
    Gifts[0]->Y = 77;
    Gifts[0]->OnMove(1);
    EXPECT_EQ(Gifts[0]->X, c.toX) << c.x;
    EXPECT_EQ(Gifts[0]->Y, 77);
  }
}

// Gift i starts at 500 + 400i and moves 4 a frame. For gift 0, frame 45 ends at x = 320, just off
// the view, and frame 46 at 316, which covers the last column, 319. Each further gift needs 100
// frames more.
TEST(GiftMove, GiftIIsFirstDrawnInFrame46Plus100I) {
  for (int i : {0, 1, 98}) {
    IntroHarness h;
    h.Start();
    const SolidPicture marker(45, 55, {1, 2, 3}, h.Back().format);
    TEnemySprite* gift = Gifts[i];
    gift->Image = &marker.item;
    h.Ticks(kLandscapeTick);
    const int row = static_cast<int>(gift->Y) + 1;
    const int firstFrame = 46 + 100 * i;
    h.Frames(firstFrame - 1);
    EXPECT_NE(At(h.Back(), 319, row), (Rgb{1, 2, 3})) << "gift " << i;
    h.Frames(1);
    EXPECT_EQ(gift->X, 316);
    EXPECT_EQ(At(h.Back(), 319, row), (Rgb{1, 2, 3})) << "gift " << i;
  }
}

TEST(Catching, TouchingEdgesDoNotCatchOnePixelFurtherDoes) {
  struct Case {
    double giftX;  // the Player's box is 100 to 244
    bool caught;
  };
  // A gift is 45 wide, so at 55 its right edge touches the Player's left edge at 100, and at 56 it
  // overlaps by one pixel. 243.9 counts as 243 because the box uses whole pixels. The gift at 244
  // escapes although it moves to 240 in the same step, since the Player has already looked.
  const Case cases[] = {{244, false}, {243, true}, {243.9, true}, {55, false}, {56, true}};
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = h.Start();
    Hold(form, {});
    Gifts[0]->X = c.giftX;
    Gifts[0]->Y = 100;
    // The pointer stays valid after the catch because MoveSprites only marks the gift dead;
    // FreeDead is not called here.
    TEnemySprite* gift = Gifts[0];
    form.DXSpriteEngine1.MoveSprites(1);
    EXPECT_EQ(gift->Dead(), c.caught) << c.giftX;
    EXPECT_EQ(form.Score, c.caught ? 10 : 0) << c.giftX;
  }
}

TEST(Catching, TwoGiftsInOneFrameSoundTwiceAndScoreTwenty) {
  IntroHarness h;
  TMainForm& form = h.Start();
  Hold(form, {});
  for (int i : {0, 1}) Gifts[i]->X = 150, Gifts[i]->Y = 120;
  TWaveCollectionItem& hit = form.DXWaveList1.FindWave("Hit");
  ASSERT_EQ(hit.PlayingCount(), 0);
  EngineStep(form);
  EXPECT_EQ(hit.PlayingCount(), 2);  // both from their start, together
  EXPECT_EQ(form.Score, 20);
  EXPECT_EQ(Gifts[0], nullptr);
  EXPECT_EQ(Gifts[1], nullptr);
  // The Player and all gifts make kGiftCount + 1 sprites, less the two caught.
  EXPECT_EQ(form.DXSpriteEngine1.Engine.Count(), kGiftCount - 1);
}

TEST(Catching, ACaughtGiftIsNotDrawnInThatFrame) {
  struct Case {
    double giftX;
    bool drawn;
  };
  // Column 260 lies right of the Player (100 to 244) and is covered by a gift
  // drawn at 243 or 246 alike.
  const Case cases[] = {{243 + 4, true}, {243, false}};
  for (const Case& c : cases) {
    IntroHarness h;
    TMainForm& form = h.Start();
    const SolidPicture marker(45, 55, {1, 2, 3}, h.Back().format);
    h.Ticks(kLandscapeTick);
    Gifts[0]->Image = &marker.item;
    Gifts[0]->X = c.giftX;
    Gifts[0]->Y = 100;
    h.Frames(1);
    EXPECT_EQ(At(h.Back(), 260, 101) == (Rgb{1, 2, 3}), c.drawn) << c.giftX;
    EXPECT_EQ(form.Score, c.drawn ? 0 : 10);
  }
}

TEST(Catching, ThePlayerIsDrawnOverTheGifts) {
  IntroHarness h;
  TMainForm& form = h.Start();
  const SolidPicture giftMarker(45, 55, {1, 2, 3}, h.Back().format);
  const SolidPicture playerMarker(144, 94, {4, 5, 6}, h.Back().format);
  Player->Image = &playerMarker.item;
  for (TEnemySprite* gift : Gifts) gift->Image = &giftMarker.item, gift->X = 120, gift->Y = 170;
  // Drawing without a move step keeps the overlapping gifts from being caught. The Player is first
  // in the engine's list yet must end up on top, so list order alone does not decide what covers
  // what.
  form.DXSpriteEngine1.DrawSprites();
  EXPECT_EQ(At(h.Back(), 130, 180), (Rgb{4, 5, 6}));
  EXPECT_EQ(At(h.Back(), 130, 200), (Rgb{1, 2, 3}));  // below the Player
}

TEST(Catching, AGiftRunningIntoAStillPlayerIsCaughtOneFrameAfterTheyFirstOverlap) {
  // From 248 the gift reaches 244 in frame 1, which only touches, and 240 in frame 2, which
  // overlaps; the Player notices in frame 3. From 245.5 the overlap comes in frame 1 and the catch
  // in frame 2.
  for (double startX : {248.0, 249.0, 250.0, 251.0, 245.5}) {
    IntroHarness h;
    TMainForm& form = h.Start();
    Hold(form, {});
    TEnemySprite* gift = Gifts[0];
    gift->X = startX;
    gift->Y = 60;
    int overlapFrame = 0, caughtFrame = 0;
    for (int frame = 1; frame <= 5 && caughtFrame == 0; ++frame) {
      const int scoreBefore = form.Score;
      EngineStep(form);
      if (form.Score != scoreBefore) caughtFrame = frame;
      // Gifts[0] is tested first because a catch frees the sprite within EngineStep and leaves the
      // local pointer dangling.
      if (Gifts[0] && overlapFrame == 0 && Overlaps(gift->GetBounds(), Player->GetBounds()))
        overlapFrame = frame;
    }
    ASSERT_NE(overlapFrame, 0) << startX;
    EXPECT_EQ(caughtFrame, overlapFrame + 1) << startX;
  }
}

}  // namespace
