#pragma once
// An audio device in memory for tests and measurements: it opens (or is told
// to fail), and mixes only when pulled, on the caller's thread, keeping what
// it mixed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/backends/audio_device.h"

class MemoryAudioDevice : public AudioDevice {
 public:
  bool openSucceeds = true;
  int openCalls = 0;
  int lockCalls = 0;
  std::vector<std::int16_t> captured;  // stereo frames, left then right

  bool Open(int rate) override;
  bool IsOpen() const override { return rate_ != 0; }
  int Rate() const override { return rate_; }
  void Lock() override;
  void Unlock() override { --lockDepth_; }
  bool Locked() const { return lockDepth_ > 0; }

  // Mixes `frames` more stereo frames, as the device's own thread would,
  // appends them to `captured` and returns them. Nothing while closed.
  std::span<const std::int16_t> Pull(std::size_t frames);

 private:
  int rate_ = 0;
  int lockDepth_ = 0;
};
