#pragma once
// Bitmap fonts whose glyphs are the patterns of a picture, and the one-line
// text output that draws with them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/surface.h"

class TDXImageList;

class TDXFont {
 public:
  TDXImageList* DXImageList = nullptr;
  int FontIndex = 0;  // the glyph picture's index; the glyphs are taken by it

  // Set by the window's description and read by nothing: the glyphs are
  // found by FontIndex, and the name stays only so the set-up reads whole.
  struct {
    std::string Font;  // the glyph picture's name
  } Inert;

  // The glyph picture's pattern width as the last DrawFontText found it.
  int GlyphWidth() const { return glyphWidth_; }

 private:
  friend void DrawFontText(TDXFont& font, Surface* surface, int x, int y, std::string_view text);
  int glyphWidth_ = 0;
};

// Code page 1251 upper case: a to z and the Cyrillic small letters 0xE0 to
// 0xFF; every other byte stays as it is.
constexpr unsigned char UpperCase1251(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - ('a' - 'A'));
  if (c >= 0xE0) return static_cast<unsigned char>(c - 0x20);
  return c;
}

// The glyph alphabet: 0x20 to 0x5F with "~" in place of the apostrophe, then
// the Cyrillic capitals 0xC0 to 0xDF. Anything else draws the glyph of ">".
inline constexpr int kGlyphCount = 96;
inline constexpr int kFallbackGlyph = 30;  // ">"
inline constexpr int kNoGlyph = -1;

// The glyph of an upper-cased byte, or kNoGlyph outside the alphabet.
constexpr int GlyphOf(unsigned char c) {
  if (c == '~') return '\'' - 0x20;
  if (c == '\'') return kNoGlyph;
  if (c >= 0x20 && c <= 0x5F) return c - 0x20;
  if (c >= 0xC0) return 64 + (c - 0xC0);
  return kNoGlyph;
}

// Draws text on one line, the k-th character (from 1) at x + k * glyph
// width; nothing when the font has no picture list or there is no surface.
// Refreshes the font's glyph width first, even for an empty text.
void DrawFontText(TDXFont& font, Surface* surface, int x, int y, std::string_view text);
