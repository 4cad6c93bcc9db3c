/*
 * Hands the caller's buffer to the mixer once Open has set a rate.
 */
#include "platform/offscreen/pulled_audio.h"

#include <algorithm>

bool PulledAudioDevice::Open(int rate) {
  // A repeated call succeeds whatever rate it asks for.
  if (rate_ != 0) return true;
  if (rate <= 0) return false;
  rate_ = rate;
  Mixer().SetRate(rate_);
  return true;
}

void PulledAudioDevice::Pull(std::span<std::int16_t> stereo) {
  if (!IsOpen()) {
    std::fill(stereo.begin(), stereo.end(), std::int16_t{0});
    return;
  }
  // Mix counts frames: 1470 samples are 735 frames.
  Mixer().Mix(stereo.data(), stereo.size() / 2);
}
