/*
 * Records what it mixes in one growing vector, so a span from an earlier pull may dangle after the
 * next one.
 */
#include "tests/support/memory_audio.h"

bool MemoryAudioDevice::Open(int rate) {
  ++openCalls;
  // A device already open skips the scripted failure.
  if (!IsOpen() && !openSucceeds) return false;
  return PulledAudioDevice::Open(rate);
}

std::span<const std::int16_t> MemoryAudioDevice::Pull(std::size_t frames) {
  if (!IsOpen()) return {};
  const std::size_t start = captured.size();
  captured.resize(start + 2 * frames);
  AudioDevice::Pull(std::span<std::int16_t>(captured).subspan(start));
  return std::span<const std::int16_t>(captured).subspan(start);
}
