#pragma once
// An audio device without an output of its own: it mixes only when pulled,
// on the caller's thread. The recorder pulls one frame's worth of sound per
// drawn frame, so sound and picture count the same time. Opened before the
// intro asks, it keeps its own rate, as a real output would: the mixer and
// every decoder follow the device.

#include <cstdint>
#include <span>

#include "platform/backends/audio_device.h"

class PulledAudioDevice : public AudioDevice {
 public:
  bool Open(int rate) override;
  bool IsOpen() const override { return rate_ != 0; }
  int Rate() const override { return rate_; }
  void Lock() override { ++lockDepth_; }
  void Unlock() override { --lockDepth_; }
  bool Locked() const { return lockDepth_ > 0; }

  // Fills `stereo` (left, right interleaved) with the next frames of the
  // mix; silence while closed.
  void Pull(std::span<std::int16_t> stereo);

 private:
  int rate_ = 0;
  int lockDepth_ = 0;
};
