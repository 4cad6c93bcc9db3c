/*
 * Looks the catch sound up by name on each call.
 */
#include "game/hit_sound.h"

#include "platform/components/dxsound.h"

void PlayHitSound(TDXWaveList& waves) { waves.FindWave("Hit").PlayWave(false); }
