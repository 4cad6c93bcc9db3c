/*
 * Fixes the mixing rate at the first successful open.
 */
#include "platform/drivers/offscreen/pulled_audio.h"

bool PulledAudioDevice::Open(int rate) {
  if (rate_ != 0) return true;
  if (rate <= 0) return false;
  rate_ = rate;
  Mixer().SetRate(rate_);
  return true;
}
