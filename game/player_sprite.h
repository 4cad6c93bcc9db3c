#pragma once
// The Player: steered by the direction states, kept on the surface, and
// catching every gift it touches.

#include <cstdint>

#include "platform/components/dxsprite.h"

class TDXDraw;
class TDXInputStates;
class TDXWaveList;

// What the Player needs of its window: the keys held, the drawing surface's
// size of the moment, the sound of a catch and the score a catch adds to.
struct PlayerContext {
  const TDXInputStates& states;
  const TDXDraw& draw;
  TDXWaveList& waves;
  std::int32_t& score;
};

class TMySprite : public TImageSprite {
 public:
  static constexpr int kStep = 3;           // pixels per frame and held direction
  static constexpr int kLeftTopLimit = 2;   // pixels; 2 or less becomes 2
  static constexpr int kBottomMargin = 40;  // pixels kept free for the rocket
  static constexpr int kGiftPoints = 10;

  TMySprite(TSprite* parent, const PlayerContext& context);
  // The program-wide Player never points at a destroyed sprite.
  ~TMySprite() override;

  void OnMove(int moveCount) override;
  void OnCollide(TSprite& other, bool& done) override;

 private:
  PlayerContext context_;
};
