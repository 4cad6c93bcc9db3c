// Listening with numbers: loudness after ITU-R BS.1770 (K-weighting, gated
// integration) and EBU Tech 3342 (loudness range), stereo image and where
// the energy sits in the spectrum, for a 48 kHz stereo render.
#pragma once

#include <cstddef>
#include <vector>

namespace xmgen {

constexpr int kMeasureRate = 48000;  // Hz: the K-weighting coefficients are for this rate

struct SoundFigures {
  double integratedLufs = 0;  // gated programme loudness
  double rangeLu = 0;         // loudness range (10th to 95th percentile of short-term loudness)
  double openingLu = 0;       // short-term loudness of the first 3 s relative to the integrated
  double correlation = 0;     // left against right, 1 for mono
  double sideBelowMidDb = 0;  // how far the side signal sits under the mid
  double monoDropDb = 0;      // loudness lost when left and right are summed to mono
  double shareAbove4k = 0;    // fraction of the energy above 4 kHz
  double shareLowMid = 0;     // fraction of the energy in 60-250 Hz
  double peak = 0;            // sample peak, 1.0 = full scale
};

// `stereo` holds interleaved left/right samples at kMeasureRate.
SoundFigures measureSound(const std::vector<float>& stereo);

// K-weighted loudness (LUFS) of `frames` frames from `first` on, ungated;
// 400 ms gives the momentary loudness.
double loudnessOf(const std::vector<float>& stereo, std::size_t first, std::size_t frames);

}  // namespace xmgen
