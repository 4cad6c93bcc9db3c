// The two short sounds, synthesised at 22050 samples per second in -1..1.
#pragma once

#include <vector>

namespace artgen {

constexpr int kHitSamples = 7814;
constexpr int kTadaSamples = 27459;

std::vector<float> synthHit();   // pick-up chime, two rising notes
std::vector<float> synthTada();  // small fanfare chord

}  // namespace artgen
