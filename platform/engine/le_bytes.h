#pragma once
// Little-endian integers read from bytes: the byte order of every format the
// program reads (BMP, RIFF WAVE, FT2 modules) and of the stored key
// assignments. The caller checks that the bytes are there.

#include <cstdint>

// `size` bytes (1 to 4) from `p`, least significant first.
template <class Byte>
constexpr std::uint32_t ReadLe(const Byte* p, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<std::uint8_t>(p[i]);
  return value;
}

template <class Byte>
constexpr std::uint16_t ReadLe16(const Byte* p) {
  return static_cast<std::uint16_t>(ReadLe(p, 2));
}

template <class Byte>
constexpr std::uint32_t ReadLe32(const Byte* p) {
  return ReadLe(p, 4);
}
