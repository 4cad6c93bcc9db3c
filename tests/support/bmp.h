/*
 * Lays out a whole BMP in memory: 14-byte file header, 40-byte info header, 256 four-byte palette
 * entries, pixel rows.
 */
#pragma once
// Writes tiny 8-bit BMP files for picture-list tests.

#include <cstdint>
#include <vector>

#include "platform/engine/surface.h"

inline std::vector<unsigned char> MakeBmp8(int w, int h, const std::vector<Rgb>& palette,
                                           const std::vector<std::uint8_t>& indices /* rows from the top */) {
  // Rows fill up to a multiple of four bytes: width 5 takes 8.
  const int stride = (w + 3) & ~3;
  const int paletteBytes = 256 * 4;
  const std::uint32_t offset = 14 + 40 + paletteBytes;
  const std::uint32_t size = offset + static_cast<std::uint32_t>(stride * h);
  // Zeros stand for every field, palette entry and padding byte not written below.
  std::vector<unsigned char> b(size, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, size);
  put32(10, offset);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = 8;
  put32(46, 256);
  // Stored blue first. More than 256 colours would run into the pixels.
  for (std::size_t i = 0; i < palette.size(); ++i) {
    b[54 + i * 4] = palette[i].b, b[55 + i * 4] = palette[i].g, b[56 + i * 4] = palette[i].r;
  }
  for (int y = 0; y < h; ++y) {
    // BMP rows run from the bottom up, so row 0 lands last.
    for (int x = 0; x < w; ++x) b[offset + (h - 1 - y) * stride + x] = indices[y * w + x];
  }
  return b;
}
