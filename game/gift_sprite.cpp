/*
 * Steps gifts left with a restart, and nulls a destroyed gift's slot in Gifts.
 */
#include "game/gift_sprite.h"

#include "game/sprites.h"

TEnemySprite::~TEnemySprite() {
  for (TEnemySprite*& gift : Gifts) {
    if (gift == this) gift = nullptr;
  }
}

void TEnemySprite::OnMove(int /*moveCount: one step per frame*/) {
  X -= kStep;
  if (X <= kReturnAt) X = kRestartX;
}
