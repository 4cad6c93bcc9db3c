#pragma once
// Device-independent bitmaps: the pictures the program carries, read from
// Windows BMP bytes (uncompressed, 1, 4, 8 or 24 bits per pixel).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/engine/surface.h"

class TDIB {
 public:
  // Throws std::runtime_error for bytes that are not such a bitmap.
  static TDIB FromBmp(std::span<const unsigned char> bytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitCount() const { return bitCount_; }
  const std::vector<Rgb>& Palette() const { return palette_; }  // empty at 24 bits
  // Colour of a pixel, rows from the top.
  Rgb Pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

 private:
  int width_ = 0, height_ = 0, bitCount_ = 0;
  std::vector<Rgb> palette_;
  std::vector<Rgb> pixels_;
};
