#include "game/hit_sound.h"

#include "platform/dxsound.h"

namespace {

// Plays the item as soon as the wave list can play.
template <class Item>
void PlayWithoutWaiting(Item& item) {
  if constexpr (requires { item.PlayWave(false); }) item.PlayWave(false);
}

}  // namespace

void PlayHitSound(TDXWaveList& waves) { PlayWithoutWaiting(waves.FindWave("Hit")); }
