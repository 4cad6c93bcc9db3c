/*
 * Draws patterns from a sheet into 16- or 32-bit surfaces by plain copy, additive blend or
 * rotation, and converts pixels between formats. Each of the three pattern calls rejects a missing
 * sheet, missing pixels or a bad index, looks up the pattern's cell in the sheet, and picks a
 * template by the destination's format. The sheet's image is read with that same pixel type, so it
 * must already be in the destination's format. Clipping is worked out before the row loops, which
 * then step through raw pointers without further checks on the destination.
 */
#include "platform/engine/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr std::int64_t kOne = 1 << 16;  // 1.0 in 16.16 fixed point

// Clips [start, start + length) against [0, limit); returns the number of
// leading elements cut off and shortens length. Works in 64 bits so that no
// coordinate far off the surface can overflow.
std::int64_t ClipSpan(std::int64_t& start, std::int64_t& length, std::int64_t limit) {
  // With start -5, length 20 and limit 10 the cut is 5, start becomes 0 and length goes to 15,
  // then to 10. The caller must move its source position by the returned cut, or the picture would
  // slide along the edge.
  std::int64_t cut = 0;
  if (start < 0) {
    cut = -start;
    length -= cut;
    start = 0;
  }
  // A span wholly outside ends with a length of zero or less: start 12, length 4, limit 10 gives
  // -2. Callers have to test for that before they loop.
  if (start + length > limit) length = limit - start;
  return cut;
}

template <typename Pixel>
Pixel* Row(Surface& s, int y) {
  // The pitch counts bytes, so the row offset is added to the byte pointer before the cast to
  // Pixel.
  return reinterpret_cast<Pixel*>(s.pixels + static_cast<std::ptrdiff_t>(y) * s.pitch);
}
template <typename Pixel>
const Pixel* Row(const Surface& s, int y) {
  return reinterpret_cast<const Pixel*>(s.pixels + static_cast<std::ptrdiff_t>(y) * s.pitch);
}

// Takes coordinates that BlitPattern has already clipped. The opaque path uses memcpy, so the
// source and destination rows must not overlap.
template <typename Pixel>
void CopyRows(Surface& dst, const Surface& src, int sx, int sy, int dx, int dy, int w, int h,
              bool transparent, std::uint32_t key) {
  const Pixel k = static_cast<Pixel>(key);
  for (int row = 0; row < h; ++row) {
    const Pixel* s = Row<Pixel>(src, sy + row) + sx;
    Pixel* d = Row<Pixel>(dst, dy + row) + dx;
    if (!transparent) {
      std::memcpy(d, s, static_cast<std::size_t>(w) * sizeof(Pixel));
      continue;
    }
    // A select rather than a branch: the compiler turns it into vector code.
    for (int i = 0; i < w; ++i) d[i] = s[i] == k ? d[i] : s[i];
  }
}

// One channel of the additive blend, on 8-bit values.
inline std::uint32_t AddChannel(std::uint32_t d, std::uint32_t s, int alpha) {
  // Alpha from 255 on bypasses the multiply, since 255 * 255 >> 8 would give 254 and full strength
  // would lose a step. At alpha 128 a source of 200 adds 100.
  const std::uint32_t add = alpha >= 255 ? s : (s * static_cast<std::uint32_t>(alpha)) >> 8;
  return std::min<std::uint32_t>(255, d + add);
}

inline std::uint32_t AddPixel8888(std::uint32_t d, std::uint32_t s, int alpha) {
  const std::uint32_t r = AddChannel((d >> 16) & 0xFF, (s >> 16) & 0xFF, alpha);
  const std::uint32_t g = AddChannel((d >> 8) & 0xFF, (s >> 8) & 0xFF, alpha);
  const std::uint32_t b = AddChannel(d & 0xFF, s & 0xFF, alpha);
  return (r << 16) | (g << 8) | b;
}

// On 16 bits the widened channel c << k over 8 bits gives the same result in
// the channel's own bits: min(max, d + (c * alpha >> 8)), with no widening.
inline unsigned AddBits(unsigned d, unsigned s, unsigned alpha, unsigned max) {
  // For d = 20, s = 31 and alpha 128 the added part is 31 * 128 >> 8 = 15, and the sum 35 is held
  // to 31. Without the limit it would carry into the neighbouring channel.
  const unsigned sum = d + (alpha >= 255 ? s : (s * alpha) >> 8);
  return sum > max ? max : sum;
}

inline std::uint16_t AddPixel565(std::uint16_t d, std::uint16_t s, int alpha) {
  const auto a = static_cast<unsigned>(alpha);
  return static_cast<std::uint16_t>((AddBits(d >> 11, s >> 11, a, 31) << 11) |
                                    (AddBits((d >> 5) & 63, (s >> 5) & 63, a, 63) << 5) |
                                    AddBits(d & 31, s & 31, a, 31));
}

// The unscaled, opaque 16-bit blend in plain 16-bit arithmetic, which the
// compiler turns into vector code.
void AddRow565(std::uint16_t* d, const std::uint16_t* s, int count, int alpha) {
  // 256 marks full strength. Any other value is at most 254, so the largest product, 63 * 254 =
  // 16002, fits in 16 bits.
  const auto a = static_cast<std::uint16_t>(alpha >= 255 ? 256 : alpha);
  for (int i = 0; i < count; ++i) {
    const std::uint16_t sr = s[i] >> 11, sg = (s[i] >> 5) & 63, sb = s[i] & 31;
    const std::uint16_t ar = a == 256 ? sr : static_cast<std::uint16_t>((sr * a) >> 8);
    const std::uint16_t ag = a == 256 ? sg : static_cast<std::uint16_t>((sg * a) >> 8);
    const std::uint16_t ab = a == 256 ? sb : static_cast<std::uint16_t>((sb * a) >> 8);
    const std::uint16_t r = std::min<std::uint16_t>(31, static_cast<std::uint16_t>((d[i] >> 11) + ar));
    const std::uint16_t g = std::min<std::uint16_t>(63, static_cast<std::uint16_t>(((d[i] >> 5) & 63) + ag));
    const std::uint16_t b = std::min<std::uint16_t>(31, static_cast<std::uint16_t>((d[i] & 31) + ab));
    d[i] = static_cast<std::uint16_t>((r << 11) | (g << 5) | b);
  }
}

// The unscaled, opaque 32-bit blend works byte by byte, which the compiler
// turns into vector code; the unused fourth byte stays 0 + 0.
void AddRowBytes(std::uint8_t* d, const std::uint8_t* s, int bytes, int alpha) {
  if (alpha >= 255) {
    for (int i = 0; i < bytes; ++i) {
      const unsigned sum = d[i] + s[i];
      d[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
    }
    return;
  }
  const unsigned a = static_cast<unsigned>(alpha);
  for (int i = 0; i < bytes; ++i) {
    // The sum is formed in unsigned, so it can pass 255 and be clamped instead of wrapping in a
    // byte.
    const unsigned sum = d[i] + ((s[i] * a) >> 8);
    d[i] = static_cast<std::uint8_t>(sum > 255 ? 255 : sum);
  }
}

template <typename Pixel, typename Add>
void BlendRows(Surface& dst, const PatternSheet& sheet, const TRect& src, const TRect& rect, int alpha,
               Add add) {
  // Source pixels per destination pixel in 16.16: a pattern 32 wide on a rectangle 64 wide steps
  // by 32768, half a pixel. The steps come from the whole rectangle before clipping, so the scale
  // does not change as it leaves the surface. BlendPattern has already turned away empty
  // rectangles, which would divide by zero.
  const std::int64_t stepX = (static_cast<std::int64_t>(src.Width()) << 16) / rect.Width();
  const std::int64_t stepY = (static_cast<std::int64_t>(src.Height()) << 16) / rect.Height();
  std::int64_t x0 = rect.Left, w = rect.Width();
  std::int64_t y0 = rect.Top, h = rect.Height();
  const std::int64_t cutX = ClipSpan(x0, w, dst.width);
  const std::int64_t cutY = ClipSpan(y0, h, dst.height);
  if (w <= 0 || h <= 0) return;
  const Pixel key = static_cast<Pixel>(sheet.key);
  const bool keyed = sheet.transparent;
  const Surface& image = sheet.image.View();
  const bool unscaled = stepX == kOne && stepY == kOne;
  for (std::int64_t row = 0; row < h; ++row) {
    // Counts from the rectangle's unclipped top. With 10 rows cut and a half-pixel step, the first
    // visible row samples source row 5. The step is rounded down, so the last row stays inside the
    // pattern.
    const int sy = src.Top + static_cast<int>(((cutY + row) * stepY) >> 16);
    const Pixel* s = Row<Pixel>(image, sy) + src.Left;
    Pixel* d = Row<Pixel>(dst, static_cast<int>(y0 + row)) + x0;
    // The whole-row helpers do not test the key, so keyed patterns take the general loop even when
    // unscaled.
    if (unscaled && !keyed) {
      if constexpr (sizeof(Pixel) == 4) {
        AddRowBytes(reinterpret_cast<std::uint8_t*>(d), reinterpret_cast<const std::uint8_t*>(s + cutX),
                    static_cast<int>(w) * 4, alpha);
      } else {
        AddRow565(d, s + cutX, static_cast<int>(w), alpha);
      }
      continue;
    }
    // Starting at the cut columns keeps the visible part aligned with where the unclipped picture
    // would lie.
    std::int64_t sx = cutX * stepX;
    for (std::int64_t i = 0; i < w; ++i, sx += stepX) {
      const Pixel p = s[sx >> 16];
      if (keyed && p == key) continue;
      d[i] = add(d[i], p, alpha);
    }
  }
}

// Works backwards: each destination pixel in the bounding box is mapped to a source position, so
// the turned picture has no holes. Mapping source pixels forwards could leave some.
template <typename Pixel>
void RotateRows(Surface& dst, const PatternSheet& sheet, const TRect& src, int x, int y, int width,
                int height, double centreX, double centreY, int angle) {
  const SinCos& t = TurnTable(angle);
  const double c = t.cos / static_cast<double>(kOne);
  const double sn = t.sin / static_cast<double>(kOne);
  // The turned rectangle's corners relative to (x, y) bound the pixels to visit.
  const double left = -width * centreX, top = -height * centreY;
  const double right = left + width, bottom = top + height;
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (double cx : {left, right}) {
    for (double cy : {top, bottom}) {
      // With y pointing down this turns clockwise: at angle 64, cos is 0 and sin is 1, so the
      // point (1, 0) goes to (0, 1).
      const double px = cx * c - cy * sn, py = cx * sn + cy * c;
      minX = std::min(minX, px), maxX = std::max(maxX, px);
      minY = std::min(minY, py), maxY = std::max(maxY, py);
    }
  }
  // Floor and ceil widen the box to whole pixels; the test in the inner loop drops those whose
  // centre misses the picture.
  const int x0 = static_cast<int>(std::max<double>(0, std::floor(x + minX)));
  const int x1 = static_cast<int>(std::min<double>(dst.width, std::ceil(x + maxX)));
  const int y0 = static_cast<int>(std::max<double>(0, std::floor(y + minY)));
  const int y1 = static_cast<int>(std::min<double>(dst.height, std::ceil(y + maxY)));
  if (x0 >= x1 || y0 >= y1) return;

  // Source position per destination pixel centre: turn back, then scale the
  // width x height picture down to the pattern, all in 16.16.
  const double scaleX = static_cast<double>(src.Width()) / width;
  const double scaleY = static_cast<double>(src.Height()) / height;
  // These are the inverse turn's steps: duX and dvX for one pixel to the right, duY and dvY for
  // one row down. At angle 64 a step right leaves u alone and moves v back by scaleY.
  const std::int64_t duX = std::llround(c * scaleX * kOne), dvX = std::llround(-sn * scaleY * kOne);
  const std::int64_t duY = std::llround(sn * scaleX * kOne), dvY = std::llround(c * scaleY * kOne);
  // The half pixel samples at pixel centres. Unturned and unscaled, the first u is 0.5, well away
  // from a column edge where a small rounding error would pick the wrong column.
  const double ox = x0 + 0.5 - x, oy = y0 + 0.5 - y;
  // Subtracting left and top moves the origin from the pivot to the picture's corner, where u and
  // v are zero.
  std::int64_t rowU = std::llround(((ox * c + oy * sn) - left) * scaleX * kOne);
  std::int64_t rowV = std::llround(((-ox * sn + oy * c) - top) * scaleY * kOne);
  const std::int64_t limitU = static_cast<std::int64_t>(src.Width()) << 16;
  const std::int64_t limitV = static_cast<std::int64_t>(src.Height()) << 16;
  const Surface& image = sheet.image.View();
  const Pixel key = static_cast<Pixel>(sheet.key);
  const bool keyed = sheet.transparent;
  for (int py = y0; py < y1; ++py, rowU += duY, rowV += dvY) {
    Pixel* d = Row<Pixel>(dst, py);
    std::int64_t u = rowU, v = rowV;
    for (int px = x0; px < x1; ++px, u += duX, v += dvX) {
      // The box also holds pixels beside the turned rectangle. This test skips them and keeps
      // samples inside the pattern's own cell, so neighbouring patterns do not show.
      if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
      const Pixel p = Row<Pixel>(image, src.Top + static_cast<int>(v >> 16))[src.Left + (u >> 16)];
      if (keyed && p == key) continue;
      d[px] = p;
    }
  }
}

}  // namespace

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB565 ? 2 : 4; }

// The 16-bit form drops the low bits: (255, 128, 7) becomes 31, 32, 0, or 0xFC00. Colours that
// differ only in those bits therefore become the same pixel, which matters when one of them is a
// key.
std::uint32_t MapRgb(PixelFormat format, Rgb c) {
  if (format == PixelFormat::RGB565) {
    return (static_cast<std::uint32_t>(c.r >> 3) << 11) | (static_cast<std::uint32_t>(c.g >> 2) << 5) |
           (c.b >> 3);
  }
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// White in 16 bits comes back as (248, 252, 248), and MapRgb turns that into the same pixel again.
// For display, CopyAsCanvasBytes widens to the full range instead.
Rgb UnmapRgb(PixelFormat format, std::uint32_t p) {
  if (format == PixelFormat::RGB565) {
    return {static_cast<std::uint8_t>((p >> 11) << 3), static_cast<std::uint8_t>(((p >> 5) & 0x3F) << 2),
            static_cast<std::uint8_t>((p & 0x1F) << 3)};
  }
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
          static_cast<std::uint8_t>(p)};
}

void CopyAsCanvasBytes(const Surface& src, std::uint32_t* out) {
  // Little-endian words: red in the lowest byte, 255 in the highest.
  constexpr std::uint32_t kOpaque = 0xff000000u;
  for (int y = 0; y < src.height; ++y) {
    if (src.format == PixelFormat::RGB565) {
      const std::uint16_t* row = Row<std::uint16_t>(src, y);
      for (int x = 0; x < src.width; ++x) {
        // A five-bit 16 widens to 128 | 4 = 132, and 31 to 248 | 7 = 255.
        const std::uint32_t p = row[x], r = p >> 11, g = (p >> 5) & 0x3F, b = p & 0x1F;
        *out++ = kOpaque | (b << 3 | b >> 2) << 16 | (g << 2 | g >> 4) << 8 | (r << 3 | r >> 2);
      }
    } else {
      const std::uint32_t* row = Row<std::uint32_t>(src, y);
      for (int x = 0; x < src.width; ++x) {
        // Red and blue change places while green stays: 0x00112233 becomes 0xFF332211.
        const std::uint32_t p = row[x];
        *out++ = kOpaque | (p & 0xFF) << 16 | (p & 0xFF00) | ((p >> 16) & 0xFF);
      }
    }
  }
}

// There is no clipping here or in SetPixel, so x and y must lie inside the surface.
std::uint32_t Surface::Pixel(int x, int y) const {
  if (format == PixelFormat::RGB565) return Row<std::uint16_t>(*this, y)[x];
  return Row<std::uint32_t>(*this, y)[x];
}

void Surface::SetPixel(int x, int y, std::uint32_t value) {
  if (format == PixelFormat::RGB565) {
    Row<std::uint16_t>(*this, y)[x] = static_cast<std::uint16_t>(value);
  } else {
    Row<std::uint32_t>(*this, y)[x] = value;
  }
}

OwnedSurface::OwnedSurface(int width, int height, PixelFormat format) {
  // Rounds the row up to whole 32-bit words: 5 pixels of 2 bytes take 10 bytes and get a pitch of
  // 12.
  const int pitch = ((width * BytesPerPixel(format)) + 3) & ~3;
  storage_.assign(static_cast<std::size_t>(pitch / 4) * static_cast<std::size_t>(height), 0);
  // The view holds a raw pointer into storage_, so that buffer must not be reallocated while the
  // view is in use.
  view_ = {reinterpret_cast<std::uint8_t*>(storage_.data()), width, height, pitch, format};
}

bool PatternSheet::PatternRect(int index, TRect& rect) const {
  // A column count of zero must stop here because PatternCell divides by it. On failure rect is
  // left untouched.
  if (index < 0 || index >= count || columns <= 0) return false;
  rect = PatternCell(index, columns, patternWidth, patternHeight);
  return true;
}

// Index 5 with 4 columns of 32 x 48 patterns is column 1, row 1: left 32, top 48, right 64, bottom
// 96.
TRect PatternCell(int index, int columns, int width, int height) {
  return Bounds(width * (index % columns), height * (index / columns), width, height);
}

const SinCos& TurnTable(int angle) {
  // Built once, on the first call; the language makes this initialisation safe across threads.
  static const std::array<SinCos, 256> table = [] {
    std::array<SinCos, 256> t{};
    for (int a = 0; a < 256; ++a) {
      const double turn = 2.0 * 3.14159265358979323846 * a / 256.0;
      t[a] = {static_cast<std::int32_t>(std::lround(std::cos(turn) * kOne)),
              static_cast<std::int32_t>(std::lround(std::sin(turn) * kOne))};
    }
    return t;
  }();
  // The mask wraps any angle into the table, negative ones too: -64 becomes 192 and 256 becomes 0.
  return table[static_cast<unsigned>(angle) & 255u];
}

void ClearSurface(Surface& dst) {
  if (dst.pixels == nullptr) return;
  // Clears by pitch, so row padding is included. Zero is black in both formats.
  std::memset(dst.pixels, 0, static_cast<std::size_t>(dst.pitch) * static_cast<std::size_t>(dst.height));
}

void BlitPattern(Surface& dst, const PatternSheet* sheet, int pattern, int x, int y) {
  TRect src;
  if (sheet == nullptr || dst.pixels == nullptr || !sheet->PatternRect(pattern, src)) return;
  // An x equal to the width passes this test, but ClipSpan then leaves no width and the check
  // below returns.
  if (x > dst.width || y > dst.height) return;
  std::int64_t dx = x, w = src.Width(), dy = y, h = src.Height();
  const std::int64_t cutX = ClipSpan(dx, w, dst.width);
  const std::int64_t cutY = ClipSpan(dy, h, dst.height);
  if (w <= 0 || h <= 0) return;
  // What was cut on the left or top is skipped in the source as well: x = -5 starts five columns
  // into the pattern.
  const int sx = src.Left + static_cast<int>(cutX), sy = src.Top + static_cast<int>(cutY);
  if (dst.format == PixelFormat::RGB565) {
    CopyRows<std::uint16_t>(dst, sheet->image.View(), sx, sy, static_cast<int>(dx), static_cast<int>(dy),
                            static_cast<int>(w), static_cast<int>(h), sheet->transparent, sheet->key);
  } else {
    CopyRows<std::uint32_t>(dst, sheet->image.View(), sx, sy, static_cast<int>(dx), static_cast<int>(dy),
                            static_cast<int>(w), static_cast<int>(h), sheet->transparent, sheet->key);
  }
}

void BlendPattern(Surface& dst, const PatternSheet* sheet, int pattern, const TRect& rect, int alpha) {
  TRect src;
  if (sheet == nullptr || dst.pixels == nullptr || !sheet->PatternRect(pattern, src)) return;
  // Alpha of zero or less would add nothing, and the blend helpers convert alpha to unsigned, so
  // it must be positive from here on.
  if (alpha <= 0 || rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
  if (dst.format == PixelFormat::RGB565) {
    BlendRows<std::uint16_t>(dst, *sheet, src, rect, alpha, AddPixel565);
  } else {
    BlendRows<std::uint32_t>(dst, *sheet, src, rect, alpha, AddPixel8888);
  }
}

void RotatePattern(Surface& dst, const PatternSheet* sheet, int pattern, int x, int y, int width, int height,
                   double centreX, double centreY, int angle) {
  TRect src;
  if (sheet == nullptr || dst.pixels == nullptr || !sheet->PatternRect(pattern, src)) return;
  // Only zero is refused, as the scales divide by both sizes. A negative width or height makes its
  // scale negative and mirrors the picture.
  if (width == 0 || height == 0) return;
  if (dst.format == PixelFormat::RGB565) {
    RotateRows<std::uint16_t>(dst, *sheet, src, x, y, width, height, centreX, centreY, angle);
  } else {
    RotateRows<std::uint32_t>(dst, *sheet, src, x, y, width, height, centreX, centreY, angle);
  }
}
