#pragma once
// The files the program carries inside itself (pictures, waves, the banner).

#include <cstdint>
#include <span>
#include <string_view>

struct EmbeddedFile {
  const char* path;  // relative to assets/, e.g. "pictures/fon.bmp"
  std::span<const unsigned char> bytes;
};

// Terminated by an entry whose path is null.
extern const EmbeddedFile kEmbeddedFiles[];

// The bytes of an embedded file, or an empty span when it is not carried.
std::span<const unsigned char> EmbeddedAsset(std::string_view path);
