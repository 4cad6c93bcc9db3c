/*
 * Unpacks the bytes of a BMP file into RGB pixels stored from the top row down. FromBmp checks the
 * headers, reads a palette for depths up to 8 bits, then converts row by row. Each size check
 * comes before the reads it covers, because Read32 and Read16 test no bounds themselves. Input it
 * rejects goes through Bad, which throws, so no half-filled bitmap is returned.
 */
#include "platform/engine/dib.h"

#include <cstdlib>
#include <string>

#include "platform/engine/le_bytes.h"

namespace {

std::uint32_t Read32(std::span<const unsigned char> b, std::size_t at) { return ReadLe32(b.data() + at); }
std::uint16_t Read16(std::span<const unsigned char> b, std::size_t at) { return ReadLe16(b.data() + at); }

[[noreturn]] void Bad(const char* what) { throw std::runtime_error(std::string("Bitmap: ") + what); }

}  // namespace

TDIB TDIB::FromBmp(std::span<const unsigned char> b) {
  constexpr std::size_t kFileHeader = 14;
  if (b.size() < kFileHeader + 40 || b[0] != 'B' || b[1] != 'M') Bad("not a BMP file");
  const std::uint32_t dataOffset = Read32(b, 10);
  const std::uint32_t infoSize = Read32(b, kFileHeader);
  if (infoSize < 40 || kFileHeader + infoSize > b.size()) Bad("bad header");
  const auto width = static_cast<std::int32_t>(Read32(b, kFileHeader + 4));
  const auto rawHeight = static_cast<std::int32_t>(Read32(b, kFileHeader + 8));
  const int bitCount = Read16(b, kFileHeader + 14);
  const std::uint32_t compression = Read32(b, kFileHeader + 16);
  std::uint32_t coloursUsed = Read32(b, kFileHeader + 32);
  if (compression != 0) Bad("compressed bitmaps are not supported");
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24) Bad("unsupported depth");
  if (width <= 0 || rawHeight == 0 || width > 16384 || std::abs(rawHeight) > 16384) Bad("bad size");
  const bool bottomUp = rawHeight > 0;
  const int height = std::abs(rawHeight);

  TDIB dib;
  dib.width_ = width;
  dib.height_ = height;
  dib.bitCount_ = bitCount;
  if (bitCount <= 8) {
    const std::uint32_t maxColours = 1u << bitCount;
    // Zero stands for a full palette, 16 entries at 4 bits; a larger count is cut to what the
    // depth can index.
    if (coloursUsed == 0 || coloursUsed > maxColours) coloursUsed = maxColours;
    const std::size_t at = kFileHeader + infoSize;
    if (at + coloursUsed * 4 > b.size()) Bad("truncated palette");
    for (std::uint32_t i = 0; i < coloursUsed; ++i) {
      // Entries are stored blue first, with a fourth byte that is skipped.
      dib.palette_.push_back({b[at + i * 4 + 2], b[at + i * 4 + 1], b[at + i * 4]});
    }
  }
  // Rows are padded to whole 4-byte words: 5 pixels at 24 bits are 120 bits, and (120 + 31) / 32 =
  // 4 words, or 16 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
  // The offset is tested first so that the unsigned subtraction cannot wrap.
  if (dataOffset > b.size() || stride * height > b.size() - dataOffset) Bad("truncated pixels");
  dib.pixels_.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = b.data() + dataOffset + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      Rgb colour;
      if (bitCount == 24) {
        colour = {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]};
      } else {
        const int bit = x * bitCount;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 1 gives bit 4, a shift of 0
        // and so the low half of the byte.
        const unsigned index = (row[bit / 8] >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
        // A palette shorter than the depth allows leaves some indexes without a colour.
        if (index >= dib.palette_.size()) Bad("pixel outside the palette");
        colour = dib.palette_[index];
      }
      dib.pixels_[static_cast<std::size_t>(y) * width + x] = colour;
    }
  }
  return dib;
}
