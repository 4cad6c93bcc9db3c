/*
 * Walks the headers of an FT2 module to work out how long the file should be. A cursor starts
 * behind the song header and steps over the patterns, then over the instruments with their sample
 * headers and data, adding up the sizes they state. Reads go through a bounds-checked reader; one
 * that runs past the end stops the walk with an extent larger than the bytes given, so a caller
 * can tell a cut-off file by comparing the two. Header values that cannot be followed give
 * nothing.
 */
#include "platform/drivers/sound/xm_extent.h"

#include <cstring>

#include "platform/engine/le_bytes.h"

namespace {

constexpr char kSignature[] = "Extended Module: ";
constexpr std::size_t kSignatureLength = sizeof kSignature - 1;
constexpr std::uint64_t kHeaderSizeAt = 60;  // the song header's size is counted from here
constexpr std::uint32_t kMaxCount = 256;     // patterns, instruments, samples each

class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
  // Little-endian value of `size` bytes at `at`; false past the end.
  bool Get(std::uint64_t at, int size, std::uint32_t& value) const {
    // Compared with what is left rather than as `at + size`, which could wrap; the first test
    // keeps the unsigned subtraction from going below zero.
    if (at > bytes_.size() || static_cast<std::uint64_t>(size) > bytes_.size() - at) return false;
    value = ReadLe(bytes_.data() + at, size);
    return true;
  }
  bool Has(std::uint64_t at) const { return at < bytes_.size(); }

 private:
  std::span<const std::byte> bytes_;
};

}  // namespace

std::optional<XmLayout> ReadXmLayout(std::span<const std::byte> bytes) {
  if (bytes.size() < kHeaderSizeAt || std::memcmp(bytes.data(), kSignature, kSignatureLength) != 0) {
    return std::nullopt;
  }
  const Reader r(bytes);
  XmLayout layout;
  // Where the bytes end before the headers do: at least this much is missing.
  const auto cut = [&layout](std::uint64_t needed) {
    layout.extent = needed;
    return layout;
  };
  std::uint32_t headerSize = 0, patterns = 0, instruments = 0;
  if (!r.Get(kHeaderSizeAt, 4, headerSize)) return cut(kHeaderSizeAt + 4);
  if (!r.Get(kHeaderSizeAt + 10, 2, patterns) || !r.Get(kHeaderSizeAt + 12, 2, instruments)) {
    return cut(kHeaderSizeAt + 14);
  }
  if (patterns > kMaxCount || instruments > kMaxCount || headerSize < 20) return std::nullopt;
  std::uint64_t at = kHeaderSizeAt + headerSize;

  for (std::uint32_t p = 0; p < patterns; ++p) {
    std::uint32_t length = 0, packed = 0;
    if (!r.Get(at, 4, length) || !r.Get(at + 7, 2, packed)) return cut(at + 9);
    if (length < 9) return std::nullopt;
    // The length covers the 9 bytes of fields just read, hence the minimum; with length 9 and 100
    // packed bytes the cursor moves on by 109.
    at += std::uint64_t{length} + packed;
  }
  for (std::uint32_t i = 0; i < instruments; ++i) {
    std::uint32_t length = 0, samples = 0, sampleHeader = 0;
    if (!r.Get(at, 4, length) || !r.Get(at + 27, 2, samples)) return cut(at + 29);
    if (length < 29 || samples > kMaxCount) return std::nullopt;
    if (samples == 0) {
      at += length;
      continue;
    }
    if (!r.Get(at + 29, 4, sampleHeader)) return cut(at + 33);
    if (sampleHeader < 4) return std::nullopt;
    at += length;
    // The sample headers, then each sample's data in the same order.
    std::uint64_t data = at + std::uint64_t{samples} * sampleHeader;
    for (std::uint32_t s = 0; s < samples; ++s) {
      const std::uint64_t header = at + std::uint64_t{s} * sampleHeader;
      std::uint32_t sampleLength = 0;
      if (!r.Get(header, 4, sampleLength)) return cut(header + 4);
      // Two 40-byte headers at 1000 put the first data at 1080; if that is 500 long, the second
      // begins at 1580 and counts only when the bytes reach beyond it.
      if (sampleLength > 0 && r.Has(data)) ++layout.samplesWithData;
      data += sampleLength;
    }
    at = data;
  }
  layout.extent = at;
  return layout;
}
