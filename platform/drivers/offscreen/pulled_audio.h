#pragma once
// An audio device without an output of its own: it mixes only when pulled
// (AudioDevice::Pull), on the caller's thread. A recording pulls one frame's
// worth of sound per drawn frame, so sound and picture count the same time.
// Opened before the intro asks, it keeps its own rate, as a real output
// would: the mixer and every decoder follow the device.

#include "platform/backends/audio_device.h"

class PulledAudioDevice : public AudioDevice {
 public:
  bool Open(int rate) override;
  bool IsOpen() const override { return rate_ != 0; }
  int Rate() const override { return rate_; }
  // Mixing happens only inside Pull, on the caller's own thread: there is
  // no other thread to keep out.
  void Lock() override {}
  void Unlock() override {}

 private:
  int rate_ = 0;
};
