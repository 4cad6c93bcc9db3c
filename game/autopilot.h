#pragma once
// The gift game played by itself: the keys a steady hand would hold to catch
// every gift. The recorder steers with it, and so does the play-through test.

#include <span>
#include <vector>

class TMySprite;
class TEnemySprite;

// The virtual keys to hold for the next frame: always right, so the Player
// waits at the edge where the gifts come in, and up or down to bring it
// level with the nearest gift still ahead of it. Nothing without a Player.
std::vector<int> AutopilotKeys(const TMySprite* player, std::span<TEnemySprite* const> gifts);
