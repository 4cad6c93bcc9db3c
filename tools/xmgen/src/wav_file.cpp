/*
 * Writes a stereo WAV in one pass: a 44-byte header, then the samples. Numbers go out byte by
 * byte, low byte first, so the host's byte order doesn't matter.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace xmgen {
namespace {

void put16(std::ofstream& out, uint16_t v) {
  char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(b, 2);
}
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xFFFF));
  put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void writeWavStereo16(const std::string& path, int sampleRate, const std::vector<float>& interleaved) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
  out.write("RIFF", 4);
  // Counts what follows this field: 4 for WAVE, 24 for the fmt chunk and 8 for the data chunk's
  // header.
  put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 2);  // channels
  put32(out, static_cast<uint32_t>(sampleRate));
  put32(out, static_cast<uint32_t>(sampleRate) * 4);
  put16(out, 4);  // bytes per frame
  put16(out, 16);
  out.write("data", 4);
  put32(out, dataBytes);
  // Scaling by 32767 maps 1.0 to 32767 and -1.0 to -32767, so full scale fits int16_t.
  for (float v : interleaved)
    put16(out,
          static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f))));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace xmgen
