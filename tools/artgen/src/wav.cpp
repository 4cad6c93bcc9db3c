#include "wav.h"

#include "le_bytes.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {
void tag(std::vector<uint8_t>& out, const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(t[i]));
}
}  // namespace

std::vector<uint8_t> encodeWav8Mono(const std::vector<float>& samples, int sampleRate) {
    const uint32_t dataSize = uint32_t(samples.size());
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // RIFF chunks are word-aligned: an odd-sized data chunk is followed by a
    // pad byte that the RIFF size counts and the data size does not.
    const uint32_t pad = dataSize & 1u;
    put32(out, 36 + dataSize + pad);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(sampleRate));
    put32(out, uint32_t(sampleRate));  // bytes per second
    put16(out, 1);                     // block align
    put16(out, 8);                     // bits per sample
    tag(out, "data");
    put32(out, dataSize);
    for (float s : samples) {
        float v = std::clamp(s, -1.0f, 1.0f) * 127.0f + 128.0f;
        out.push_back(uint8_t(std::clamp(int(std::lround(v)), 0, 255)));
    }
    if (pad != 0) out.push_back(0);
    return out;
}

}  // namespace artgen
