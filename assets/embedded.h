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

// The canvas texts' type where it travels with the program (the sans face),
// and where it does not (the page) the texts drawn with it at build time;
// assets/CMakeLists.txt puts whichever the build carries under this name.
inline constexpr std::string_view kCanvasFontFile = "fonts/canvas.ttf";
inline constexpr std::string_view kCanvasMasksFile = "fonts/canvas_masks.bin";
inline std::span<const unsigned char> CanvasFont() { return EmbeddedAsset(kCanvasFontFile); }
inline std::span<const unsigned char> CanvasTextMasks() { return EmbeddedAsset(kCanvasMasksFile); }
