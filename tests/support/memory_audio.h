#pragma once
// The pulled audio device for tests: it can be told to fail to open, counts
// opens, and keeps everything it mixed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/drivers/offscreen/pulled_audio.h"

class MemoryAudioDevice : public PulledAudioDevice {
 public:
  bool openSucceeds = true;
  int openCalls = 0;
  std::vector<std::int16_t> captured;  // stereo frames, left then right

  bool Open(int rate) override;

  // Mixes `frames` more stereo frames, as the device's own thread would,
  // appends them to `captured` and returns them. Nothing while closed.
  std::span<const std::int16_t> Pull(std::size_t frames);
};
