// RIFF WAVE writer for 8-bit unsigned mono PCM with the canonical 44-byte header.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 22050;  // samples per second

// Samples are in -1..1; they are clipped and mapped to 0..255 around 128.
std::vector<uint8_t> encodeWav8Mono(const std::vector<float>& samples, int sampleRate);

}  // namespace artgen
