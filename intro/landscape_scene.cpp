// Scene 3: the parallax landscape, the glider, the scroller, the gift game
// with the rocket under the Player, and the score.
#include <array>
#include <string>

#include "assets/catalogue.h"
#include "game/player_sprite.h"
#include "game/sprites.h"
#include "intro/main_form.h"
#include "platform/engine/placement.h"

namespace {

struct Layer {
  int picture;
  int copies;
  int spacing;  // pixels between copies
  int y;        // pixels
  int step;     // pixels to the left per frame
};
// Back to front. Each layer's copies cover the surface over its whole range
// of offsets (kLayerOffsetRanges: below it the offset goes back to 0).
constexpr std::array<Layer, 4> kLayers = {{
    {kGory, 3, 235, 0, 1},
    {kTrav2, 7, 62, 160, 2},
    {kTrav3, 7, 62, 175, 3},
    {kTrav1, 4, 128, 195, 4},
}};

constexpr int kPlaneY = 40;                            // pixels
constexpr int kPlaneSpeed = 2;                         // pixels per frame
constexpr int kPlaneLastFrame = kPlaneFrameRange.max;  // the glider has patterns 0 to 3
// Pixels; beyond them the glider heads back, so it goes a step past each.
constexpr int kPlaneTurnRight = kPlaneXRange.max - kPlaneSpeed;
constexpr int kPlaneTurnLeft = kPlaneXRange.min + kPlaneSpeed;

constexpr int kScrollerAboveBottom = 30;  // pixels from the control's bottom

constexpr int kRocketDx = -20, kRocketDy = 40;  // pixels from the Player
constexpr int kRocketFramesPerPattern = kRocketTickRange.max + 1;
constexpr int kRocketLastPattern = kRocketFrameRange.max;

constexpr int kScoreY = 4;  // pixels
// The score stands right-aligned: its last digit always covers 287 to 317.
constexpr int ScoreX(std::int32_t score) { return score < 10 ? 256 : score < 100 ? 225 : 194; }

constexpr int kMoveCount = 1;  // sprite moves per frame

}  // namespace

void TMainForm::SceneLandscape() {
  // The Player's move below must see this frame's keys.
  DXInput1.UpdateInput();
  DXDraw.ClearBackBuffer();

  for (std::size_t n = 0; n < kLayers.size(); ++n) {
    const Layer& layer = kLayers[n];
    const TPictureCollectionItem& picture = DXImageList1.Items(layer.picture);
    for (int i = 0; i < layer.copies; ++i)
      DXDraw.BlitPattern(picture, 0, i * layer.spacing + LayerOffset[n], layer.y);
    LayerOffset[n] -= layer.step;
    if (LayerOffset[n] < kLayerOffsetRanges[n].min) LayerOffset[n] = 0;
  }

  ++PlaneFrame;
  PlaneX += PlaneStep;
  if (PlaneFrame > kPlaneLastFrame) PlaneFrame = 0;
  if (PlaneX > kPlaneTurnRight) PlaneStep = -kPlaneSpeed;
  if (PlaneX < kPlaneTurnLeft) PlaneStep = kPlaneSpeed;
  DXDraw.BlitPattern(DXImageList1.Items(PlaneStep == kPlaneSpeed ? kPlan : kPlan2), PlaneFrame, PlaneX,
                     kPlaneY);

  DrawFontText(DXFont, DXDraw.BackBuffer(), ScrollX, DXDraw.Height() - kScrollerAboveBottom, ScrollText);
  --ScrollX;
  // The glyph width as the call above has just refreshed it.
  const long long textWidth = static_cast<long long>(ScrollText.size()) * DXFont.GlyphWidth();
  if (ScrollX < -textWidth) ScrollX = DXDraw.Width();

  DXSpriteEngine1.MoveSprites(kMoveCount);
  DXSpriteEngine1.FreeDead();
  DXSpriteEngine1.DrawSprites();

  if (Player != nullptr) {
    DXDraw.BlitPattern(DXImageList1.Items(kRaketa), RocketFrame, RoundHalfEven(Player->X) + kRocketDx,
                       RoundHalfEven(Player->Y) + kRocketDy);
  }
  ++RocketTick;
  if (RocketTick >= kRocketFramesPerPattern) {
    RocketTick = 0;
    ++RocketFrame;
    if (RocketFrame > kRocketLastPattern) RocketFrame = 0;
  }

  DrawFontText(DXFont1, DXDraw.BackBuffer(), ScoreX(Score), kScoreY, std::to_string(Score));
}
