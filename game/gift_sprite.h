#pragma once
// A gift: scrolls in from the right and starts over there until caught.

#include "platform/components/dxsprite.h"

class TEnemySprite : public TImageSprite {
 public:
  static constexpr int kStep = 4;        // pixels to the left per frame
  static constexpr int kReturnAt = -40;  // pixels; at or left of this it starts over
  static constexpr int kRestartX = 500;  // pixels

  using TImageSprite::TImageSprite;
  // A freed gift leaves no dangling entry in Gifts.
  ~TEnemySprite() override;

  void OnMove(int moveCount) override;
};
