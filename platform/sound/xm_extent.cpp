/*
 * Walks the headers in file order, adding up the sizes they state: song header, patterns, then
 * instruments with their samples. Where the bytes end inside a header, the result is the least
 * length needed to read on, which is more than was given. So a caller finds a cut-off module by
 * comparing the result with the size it has.
 */
#include "platform/sound/xm_extent.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr char kSignature[] = "Extended Module: ";
constexpr std::size_t kSignatureLength = sizeof kSignature - 1;
constexpr std::size_t kHeaderSizeAt = 60;  // the song header's size is counted from here
constexpr std::size_t kMaxCount = 256;     // patterns, instruments, samples each

class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
  // Little-endian value of `size` bytes at `at`; false past the end.
  bool Get(std::size_t at, int size, std::uint32_t& value) const {
    // Subtracting only after `at` is known to lie inside keeps the difference from wrapping.
    if (at > bytes_.size() || static_cast<std::size_t>(size) > bytes_.size() - at) return false;
    value = 0;
    // Goes from the last byte to the first: 14 01 in hex reads as 0x0114, or 276.
    for (int i = size - 1; i >= 0; --i) value = (value << 8) | std::to_integer<std::uint32_t>(bytes_[at + i]);
    return true;
  }

 private:
  std::span<const std::byte> bytes_;
};

}  // namespace

std::optional<std::size_t> XmExtent(std::span<const std::byte> bytes) {
  if (bytes.size() < kHeaderSizeAt || std::memcmp(bytes.data(), kSignature, kSignatureLength) != 0) {
    return std::nullopt;
  }
  const Reader r(bytes);
  std::uint32_t headerSize = 0, patterns = 0, instruments = 0;
  // A module cut inside its song header needs at least the whole header.
  if (!r.Get(kHeaderSizeAt, 4, headerSize)) return kHeaderSizeAt + 4;
  if (!r.Get(kHeaderSizeAt + 10, 2, patterns) || !r.Get(kHeaderSizeAt + 12, 2, instruments)) {
    return kHeaderSizeAt + 14;
  }
  if (patterns > kMaxCount || instruments > kMaxCount || headerSize < 20) return std::nullopt;
  // With a header size of 276 the patterns start at 336.
  std::size_t at = kHeaderSizeAt + headerSize;

  for (std::uint32_t p = 0; p < patterns; ++p) {
    std::uint32_t length = 0, packed = 0;
    if (!r.Get(at, 4, length) || !r.Get(at + 7, 2, packed)) return at + 9;
    // A pattern header shorter than the 9 bytes just looked at contradicts itself.
    if (length < 9) return std::nullopt;
    at += length + packed;
  }
  for (std::uint32_t i = 0; i < instruments; ++i) {
    std::uint32_t length = 0, samples = 0, sampleHeader = 0;
    if (!r.Get(at, 4, length) || !r.Get(at + 27, 2, samples)) return at + 29;
    if (length < 29 || samples > kMaxCount) return std::nullopt;
    // Without samples the sample header size is not read, and nothing follows the instrument's own
    // header.
    if (samples == 0) {
      at += length;
      continue;
    }
    if (!r.Get(at + 29, 4, sampleHeader)) return at + 33;
    if (sampleHeader < 4) return std::nullopt;
    at += length;
    // An instrument's sample headers stand together, with the data after the last of them. Two
    // 40-byte headers with lengths 1000 and 500 move `at` on by 80 + 1500.
    std::size_t data = 0;
    for (std::uint32_t s = 0; s < samples; ++s) {
      std::uint32_t sampleLength = 0;
      if (!r.Get(at + s * sampleHeader, 4, sampleLength)) return at + s * sampleHeader + 4;
      data += sampleLength;
    }
    at += samples * sampleHeader + data;
  }
  return at;
}
