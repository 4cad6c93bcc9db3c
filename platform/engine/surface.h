#pragma once
// Pixel surfaces in plain memory and the drawing operations the scenes use.
// Every operation clips to the destination and never reads or writes outside
// either surface, whatever coordinates, sizes or alphas it is given.

#include <cstdint>
#include <vector>

enum class PixelFormat : std::uint8_t {
  XRGB8888,  // the desktop format of a window
  RGB565,    // the 16-bit full-screen mode
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(Rgb, Rgb) = default;
};

int BytesPerPixel(PixelFormat format);
std::uint32_t MapRgb(PixelFormat format, Rgb colour);
// Channels widened to 8 bits with the channel's own bits at the top of the
// byte and the lower bits zero.
Rgb UnmapRgb(PixelFormat format, std::uint32_t pixel);

struct Surface {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // bytes per row
  PixelFormat format = PixelFormat::XRGB8888;

  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t value);
};

// A surface together with the memory it draws into.
class OwnedSurface {
 public:
  OwnedSurface() = default;
  OwnedSurface(int width, int height, PixelFormat format);
  Surface& View() { return view_; }
  const Surface& View() const { return view_; }

 private:
  std::vector<std::uint32_t> storage_;  // 32-bit words keep rows aligned
  Surface view_;
};

// Left, top inclusive; right, bottom exclusive.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// Pattern `index` of a sheet cut into equal patterns of width x height,
// `columns` to a row, numbered row by row from the top-left.
TRect PatternCell(int index, int columns, int width, int height);

// A picture converted to a destination's pixel format, cut into equal
// patterns numbered row by row from the top-left.
struct PatternSheet {
  OwnedSurface image;
  bool transparent = false;
  std::uint32_t key = 0;  // the key colour in the image's pixel format
  int patternWidth = 0;
  int patternHeight = 0;
  int columns = 1;
  int count = 1;

  // False for an index outside 0 .. count - 1.
  bool PatternRect(int index, TRect& rect) const;
};

// The whole of `src` as a canvas's image takes it: each pixel four bytes,
// red, green, blue and 255, row after row with no gap, into `out` (width x
// height words). Five and six bits are widened by repeating their top bits,
// so that white stays white, as a display shows a 16-bit mode.
void CopyAsCanvasBytes(const Surface& src, std::uint32_t* out);

// The drawing operations. A null sheet stands for a picture whose patterns
// are not built and draws nothing.
void ClearSurface(Surface& dst);
void BlitPattern(Surface& dst, const PatternSheet* sheet, int pattern, int x, int y);
// Additive, saturating per channel: D + S * alpha / 256, or D + S from alpha
// 255 on. The pattern is scaled onto the rectangle by nearest sample.
void BlendPattern(Surface& dst, const PatternSheet* sheet, int pattern, const TRect& rect, int alpha);
// Scales the pattern to width x height, puts the point (width * centreX,
// height * centreY) at (x, y) and turns it clockwise by angle / 256 of a turn.
void RotatePattern(Surface& dst, const PatternSheet* sheet, int pattern, int x, int y, int width, int height,
                   double centreX, double centreY, int angle);

// The 256-step turn, in 16.16 fixed point: entry a holds cos and sin of
// 2 pi a / 256, rounded, so the quarter turns are exact.
struct SinCos {
  std::int32_t cos, sin;
};
const SinCos& TurnTable(int angle);
