#pragma once
// The Player: steered by the direction states, kept on the surface, and
// catching every gift it touches.

#include "platform/dxsprite.h"

class TMainForm;

class TMySprite : public TImageSprite {
 public:
  static constexpr int kStep = 3;           // pixels per frame and held direction
  static constexpr int kLeftTopLimit = 2;   // pixels; 2 or less becomes 2
  static constexpr int kBottomMargin = 40;  // pixels kept free for the rocket
  static constexpr int kGiftPoints = 10;

  TMySprite(TSprite* parent, TMainForm& form);
  // The program-wide Player never points at a destroyed sprite.
  ~TMySprite() override;

  void OnMove(int moveCount) override;
  void OnCollide(TSprite& other, bool& done) override;

 private:
  TMainForm& form_;
};
