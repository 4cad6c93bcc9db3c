#include "game/player_sprite.h"

#include "game/gift_sprite.h"
#include "game/hit_sound.h"
#include "game/sprites.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dximagelist.h"
#include "platform/components/dxinput.h"

TMySprite::TMySprite(TSprite* parent, const PlayerContext& context)
    : TImageSprite(parent), context_(context) {}

TMySprite::~TMySprite() {
  if (Player == this) Player = nullptr;
}

void TMySprite::OnMove(int /*moveCount: one step per frame*/) {
  const TDXInputStates& states = context_.states;
  // Independent tests: opposite directions cancel, a diagonal moves on both axes.
  if (states.Contains(isUp)) Y -= kStep;
  if (states.Contains(isDown)) Y += kStep;
  if (states.Contains(isLeft)) X -= kStep;
  if (states.Contains(isRight)) X += kStep;

  // The surface of the moment: full screen may have a larger one.
  const int pictureWidth = Image ? Image->Width() : Width;
  const int pictureHeight = Image ? Image->Height() : Height;
  const int right = context_.draw.SurfaceWidth() - pictureWidth;
  const int bottom = context_.draw.SurfaceHeight() - pictureHeight - kBottomMargin;
  if (X > right) X = right;
  if (Y > bottom) Y = bottom;
  if (X <= kLeftTopLimit) X = kLeftTopLimit;
  if (Y <= kLeftTopLimit) Y = kLeftTopLimit;

  CheckCollisions();
}

void TMySprite::OnCollide(TSprite& other, bool& /*done: one pass catches every gift it touches*/) {
  if (dynamic_cast<TEnemySprite*>(&other) == nullptr) return;
  other.Kill();
  PlayHitSound(context_.waves);
  context_.score += kGiftPoints;
}
