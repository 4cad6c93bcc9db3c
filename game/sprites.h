#pragma once
// The Player and the 99 gifts, the last step of the window's creation.

#include <array>

#include "game/player_sprite.h"

class RandomGenerator;
class TEnemySprite;
class TDXImageList;
class TDXSpriteEngine;

inline constexpr int kGiftCount = 99;
inline constexpr int kWinningScore = kGiftCount * TMySprite::kGiftPoints;  // 990: every gift caught

// The game's program-wide variables: the Player and the gifts as the engine
// holds them. Each entry goes back to null when its sprite is destroyed.
extern TMySprite* Player;
extern std::array<TEnemySprite*, kGiftCount> Gifts;

// Creates them under the engine's root, which owns them from then on, and
// points the program-wide Player and Gifts at them. The gifts' heights come
// from `random` over the configured surface height.
void CreateSprites(TDXSpriteEngine& engine, TDXImageList& pictures, RandomGenerator& random,
                   const PlayerContext& context);
