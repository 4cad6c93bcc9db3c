#pragma once
// Bitmap fonts whose glyphs are the patterns of a picture.

#include <string>
#include <string_view>

class TDXImageList;
class TDXDraw;

class TDXFont {
 public:
  TDXImageList* DXImageList = nullptr;
  std::string Font;   // the glyph picture's name
  int FontIndex = 0;  // the glyph picture's index; the glyphs are taken by it
};
