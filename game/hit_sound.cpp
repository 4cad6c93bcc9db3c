#include "game/hit_sound.h"

#include "platform/dxsound.h"

void PlayHitSound(TDXWaveList& waves) { waves.FindWave("Hit").PlayWave(false); }
