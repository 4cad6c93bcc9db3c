#pragma once
// The sound of a caught gift.

class TDXWaveList;

// Plays "Hit" once from its start, without waiting for it to end.
void PlayHitSound(TDXWaveList& waves);
