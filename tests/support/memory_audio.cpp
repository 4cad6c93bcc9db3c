#include "support/memory_audio.h"

bool MemoryAudioDevice::Open(int rate) {
  ++openCalls;
  if (rate_ != 0) return true;
  if (!openSucceeds || rate <= 0) return false;
  rate_ = rate;
  Mixer().SetRate(rate);
  return true;
}

void MemoryAudioDevice::Lock() {
  ++lockCalls;
  ++lockDepth_;
}

std::span<const std::int16_t> MemoryAudioDevice::Pull(std::size_t frames) {
  if (!IsOpen()) return {};
  const std::size_t start = captured.size();
  captured.resize(start + 2 * frames);
  Mixer().Mix(captured.data() + start, frames);
  return std::span<const std::int16_t>(captured).subspan(start);
}
