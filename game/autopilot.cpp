/*
 * Picks the leftmost gift not yet behind the Player and steers until their middles are level.
 */
#include "game/autopilot.h"

#include "game/gift_sprite.h"
#include "game/player_sprite.h"
#include "platform/engine/virtual_keys.h"

std::vector<int> AutopilotKeys(const TMySprite* player, std::span<TEnemySprite* const> gifts) {
  if (player == nullptr) return {};
  const TEnemySprite* target = nullptr;
  for (const TEnemySprite* gift : gifts) {
    // Skips caught gifts, whose entries are null, and those wholly left of the Player.
    if (gift == nullptr || gift->X + gift->Width <= player->X) continue;
    if (target == nullptr || gift->X < target->X) target = gift;
  }
  std::vector<int> keys{kVkRight};
  if (target == nullptr) return keys;
  // Within one step of level it holds still rather than overshoot.
  const double wanted = target->Y + target->Height / 2.0 - player->Height / 2.0;
  // With wanted at 90, a Y from 87 to 93 presses neither key.
  if (player->Y < wanted - TMySprite::kStep) keys.push_back(kVkDown);
  if (player->Y > wanted + TMySprite::kStep) keys.push_back(kVkUp);
  return keys;
}
