// Minimal 16-bit PCM stereo WAV output for listening to renders.
#pragma once

#include <string>
#include <vector>

namespace xmgen {

// Interleaved stereo floats, clamped to -1..1. Throws on I/O failure.
void writeWavStereo16(const std::string& path, int sampleRate, const std::vector<float>& interleaved);

}  // namespace xmgen
