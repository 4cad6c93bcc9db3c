#pragma once
// Tiny pictures for pixel tests.

#include <initializer_list>
#include <vector>

#include "platform/engine/surface.h"

// A sheet of w x h pixels (rows from the top) cut into patterns of pw x ph.
inline PatternSheet MakeSheet(PixelFormat format, int w, int h, const std::vector<Rgb>& pixels, int pw = 0,
                              int ph = 0, bool transparent = false, Rgb key = {}) {
  PatternSheet sheet;
  sheet.image = OwnedSurface(w, h, format);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) sheet.image.View().SetPixel(x, y, MapRgb(format, pixels[y * w + x]));
  }
  sheet.patternWidth = pw ? pw : w;
  sheet.patternHeight = ph ? ph : h;
  sheet.columns = w / sheet.patternWidth;
  sheet.count = sheet.columns * (h / sheet.patternHeight);
  sheet.transparent = transparent;
  sheet.key = MapRgb(format, key);
  return sheet;
}

inline Rgb At(const Surface& s, int x, int y) { return UnmapRgb(s.format, s.Pixel(x, y)); }

inline void Fill(Surface& s, Rgb colour) {
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) s.SetPixel(x, y, MapRgb(s.format, colour));
  }
}
