/*
 * Walks the chunks of a wave file in memory, takes the format from "fmt " and the sample bytes
 * from the first "data", and converts them to floats from -1 to just under 1. The format must come
 * before the data; other chunks are skipped.
 */
#include "platform/engine/wave_riff.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/le_bytes.h"

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::size_t kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;  // id, size
constexpr std::size_t kFmtMinimumBytes = 16;
constexpr std::size_t kExtensibleSubFormatOffset = 24;  // in the fmt chunk
constexpr float k8BitMidpoint = 128.0f;
constexpr float k16BitScale = 32768.0f;

bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

}  // namespace

std::optional<PcmClip> DecodeRiffWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kRiffHeaderBytes || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
    return std::nullopt;
  }
  int channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::span<const std::uint8_t> data;
  bool haveFormat = false, haveData = false;
  std::size_t at = kRiffHeaderBytes;
  // The offset never passes the end, thanks to the clamp at the bottom of the loop, so this
  // unsigned subtraction cannot wrap.
  while (bytes.size() - at >= kChunkHeaderBytes && !haveData) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t available = bytes.size() - at - kChunkHeaderBytes;
    const std::size_t size = std::min<std::size_t>(ReadLe32(chunk + 4), available);
    const std::uint8_t* body = chunk + kChunkHeaderBytes;
    if (Tag(chunk, "fmt ")) {
      if (size < kFmtMinimumBytes) return std::nullopt;
      std::uint16_t format = ReadLe16(body);
      // The extensible form keeps the actual format code in the first two bytes of its sub-format
      // field, so the chunk must reach past them.
      if (format == kFormatExtensible && size >= kExtensibleSubFormatOffset + 2) {
        format = ReadLe16(body + kExtensibleSubFormatOffset);
      }
      if (format != kFormatPcm) return std::nullopt;
      channels = ReadLe16(body + 2);
      rate = ReadLe32(body + 4);
      bits = ReadLe16(body + 14);
      haveFormat = true;
    } else if (Tag(chunk, "data")) {
      if (!haveFormat) return std::nullopt;
      data = {body, size};
      haveData = true;
    }
    // A chunk of 5 bytes advances by 8 + 5 + 1 = 14.
    at += kChunkHeaderBytes + size + (size & 1);  // chunks are padded to even sizes
    at = std::min(at, bytes.size());
  }
  if (!haveData || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 ||
      rate > static_cast<std::uint32_t>(INT32_MAX)) {
    return std::nullopt;
  }

  PcmClip clip;
  clip.rate = static_cast<int>(rate);
  clip.channels = channels;
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * static_cast<std::size_t>(bits / 8);
  // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames, or 4
  // samples.
  const std::size_t frames = data.size() / frameBytes;
  clip.samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t s = 0; s < clip.samples.size(); ++s) {
    // Unsigned bytes are centred on 128, so 0 gives -1 and 255 gives 127 / 128. The 16-bit cast
    // restores the sign: 0x8000 gives -1.
    clip.samples[s] = bits == 8 ? (data[s] - k8BitMidpoint) / k8BitMidpoint
                                : static_cast<std::int16_t>(ReadLe16(&data[2 * s])) / k16BitScale;
  }
  return clip;
}
