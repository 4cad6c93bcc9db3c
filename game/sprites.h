#pragma once
// The Player and the 99 gifts, the last step of the window's creation.

#include "game/player_sprite.h"

class RandomGenerator;
class TDXImageList;
class TDXSpriteEngine;

// Creates them under the engine's root, which owns them from then on, and
// points the program-wide Player and Gifts at them. The gifts' heights come
// from `random` over the configured surface height.
void CreateSprites(TDXSpriteEngine& engine, TDXImageList& pictures, RandomGenerator& random,
                   const PlayerContext& context);
