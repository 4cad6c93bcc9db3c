// The surface operations at 320 x 240 in both formats, beside their obvious
// peers in the same run: memset and SDL_FillRect for the clear, SDL's keyed
// and additive blits, and SDL2_gfx's rotozoom of the 400 x 400 picture.
#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/surface.h"
#include "ratio_reporter.h"

namespace {

constexpr int kWidth = 320, kHeight = 240;  // the back buffer, pixels
const Rgb kKey{255, 0, 255};

// SDL names its 32-bit format with an unused top byte RGB888, so that one stands for XRGB8888.
std::uint32_t SdlFormat(PixelFormat f) {
  return f == PixelFormat::RGB565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
}
const char* Name(PixelFormat f) { return f == PixelFormat::RGB565 ? "RGB565" : "XRGB8888"; }

// A picture of soft noise with one pixel in eight of the key colour.
PatternSheet Picture(PixelFormat f, int w, int h, bool keyed) {
  PatternSheet sheet;
  sheet.image = OwnedSurface(w, h, f);
  // The fixed seed gives ours and the peer the same picture on every run.
  std::uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      Rgb c{static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
            static_cast<std::uint8_t>(x + y)};
      // The seed's low three bits repeat every 8 steps and first reach 0 on the fifth pixel. At
      // width 320, a multiple of 8, the key therefore falls at x = 4, 12, 20 and so on in every
      // row.
      if (keyed && (seed & 7) == 0) c = kKey;
      if (!keyed && c == kKey) c.g = 1;
      sheet.image.View().SetPixel(x, y, MapRgb(f, c));
    }
  }
  sheet.transparent = keyed;
  // The key is kept as a mapped pixel value, which is the form SDL_SetColorKey takes too.
  sheet.key = MapRgb(f, kKey);
  // One pattern covers the whole picture, so the benchmarks ask for pattern 0.
  sheet.patternWidth = w;
  sheet.patternHeight = h;
  return sheet;
}

// An SDL surface over the same pixels, so both sides read the same memory.
SDL_Surface* Wrap(Surface& s) {
  // SDL borrows the pixels here: SDL_FreeSurface releases only the wrapper, and the owning surface
  // must outlive it.
  return SDL_CreateRGBSurfaceWithFormatFrom(s.pixels, s.width, s.height, BytesPerPixel(s.format) * 8, s.pitch,
                                            SdlFormat(s.format));
}

void BM_Clear(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  for (auto _ : state) {
    ClearSurface(back.View());
    benchmark::DoNotOptimize(back.View().pixels);
  }
}
void BM_Memset(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  // Counted by pitch, so any padding at the row ends is cleared as well.
  const std::size_t bytes = static_cast<std::size_t>(back.View().pitch) * kHeight;
  for (auto _ : state) {
    std::memset(back.View().pixels, 0, bytes);
    benchmark::DoNotOptimize(back.View().pixels);
    // Makes the compiler treat the written bytes as read; otherwise it could drop the repeated
    // memset.
    benchmark::ClobberMemory();
  }
}
void BM_SdlFillRect(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  SDL_Surface* s = Wrap(back.View());
  for (auto _ : state) {
    // A null rectangle means the whole surface, and pixel value 0 is black in both formats.
    SDL_FillRect(s, nullptr, 0);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(s);
}

// The keyed blit of a 320 x 190 picture (the size of the rising portrait).
void BM_BlitKeyed(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  const PatternSheet sheet = Picture(f, 320, 190, true);
  for (auto _ : state) {
    // Rows 54 to 243 reach past the 240-row buffer, so the last 4 of the 190 rows are clipped,
    // here and in the peer.
    BlitPattern(back.View(), &sheet, 0, 0, 54);
    benchmark::ClobberMemory();
  }
}
void BM_SdlBlitKeyed(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  PatternSheet sheet = Picture(f, 320, 190, true);
  SDL_Surface* dst = Wrap(back.View());
  SDL_Surface* src = Wrap(sheet.image.View());
  SDL_SetColorKey(src, SDL_TRUE, sheet.key);
  SDL_Rect at{0, 54, 320, 190};
  for (auto _ : state) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so each pass starts
    // from a fresh copy.
    SDL_Rect r = at;
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// The additive fade of the 320 x 160 title at alpha 128.
void BM_BlendAdd(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  const PatternSheet sheet = Picture(f, 320, 160, false);
  for (auto _ : state) {
    BlendPattern(back.View(), &sheet, 0, Bounds(0, 40, 320, 160), 128);
    benchmark::ClobberMemory();
  }
}
void BM_SdlBlendAdd(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  PatternSheet sheet = Picture(f, 320, 160, false);
  SDL_Surface* dst = Wrap(back.View());
  SDL_Surface* src = Wrap(sheet.image.View());
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_ADD);
  // Scales the source by 128/255 before the addition: a channel of 200 adds about 100.
  SDL_SetSurfaceAlphaMod(src, 128);
  // The back buffer is not cleared between passes, so the sums soon stop at full brightness:
  // adding 100 a pass to 0 gives 100, 200, then 255.
  for (auto _ : state) {
    SDL_Rect r{0, 40, 320, 160};
    SDL_BlitSurface(src, nullptr, dst, &r);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// The turning 400 x 400 spiral, centred on the back buffer.
void BM_Rotate(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  const PatternSheet sheet = Picture(f, 400, 400, false);
  int angle = 0;
  for (auto _ : state) {
    // The picture turns about its middle (0.5, 0.5), set at the buffer's centre (160, 120), one
    // angle step a pass.
    RotatePattern(back.View(), &sheet, 0, 160, 120, 400, 400, 0.5, 0.5, angle++);
    benchmark::ClobberMemory();
  }
}
void BM_SdlGfxRotozoom(benchmark::State& state, PixelFormat f) {
  OwnedSurface back(kWidth, kHeight, f);
  PatternSheet sheet = Picture(f, 400, 400, false);
  SDL_Surface* dst = Wrap(back.View());
  // rotozoom works on 32-bit surfaces: the peer gets its picture in that form.
  SDL_Surface* wrapped = Wrap(sheet.image.View());
  // The conversion makes a separate copy before timing starts, so src and wrapped each need
  // freeing.
  SDL_Surface* src = SDL_ConvertSurfaceFormat(wrapped, SDL_PIXELFORMAT_ARGB8888, 0);
  int angle = 0;
  for (auto _ : state) {
    // 256 steps make a full turn, so step 64 is -90 degrees. The result is a new surface on each
    // pass, and its allocation and release are part of the measured time.
    SDL_Surface* turned = rotozoomSurface(src, -360.0 * (angle++ % 256) / 256.0, 1.0, SMOOTHING_OFF);
    // The turned surface grows to hold the corners, to about 566 pixels a side at 45 degrees, so
    // its top left corner is worked out anew, there about (-123, -163).
    SDL_Rect r{160 - turned->w / 2, 120 - turned->h / 2, turned->w, turned->h};
    // For RGB565 this blit also converts from 32 bits.
    SDL_BlitSurface(turned, nullptr, dst, &r);
    SDL_FreeSurface(turned);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(wrapped);
  SDL_FreeSurface(dst);
}

}  // namespace

// Registers every operation for both formats; returns the ours/peer pairs.
std::vector<std::pair<std::string, std::string>> RegisterSurfaceBenchmarks() {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (PixelFormat f : {PixelFormat::XRGB8888, PixelFormat::RGB565}) {
    // The suffix keeps the two formats apart, since the reporter stores and looks up times by full
    // name.
    const std::string suffix = std::string("/") + Name(f);
    struct Pair {
      const char* ours;
      void (*oursFn)(benchmark::State&, PixelFormat);
      const char* peer;
      void (*peerFn)(benchmark::State&, PixelFormat);
    };
    // An operation with two peers takes two rows, as Clear does.
    const Pair list[] = {
        {"Clear", BM_Clear, "memset", BM_Memset},
        {"Clear", BM_Clear, "SDL_FillRect", BM_SdlFillRect},
        {"BlitPattern(keyed)", BM_BlitKeyed, "SDL_BlitSurface(colour key)", BM_SdlBlitKeyed},
        {"BlendPattern(alpha 128)", BM_BlendAdd, "SDL_BlitSurface(ADD, alpha mod)", BM_SdlBlendAdd},
        {"RotatePattern(400x400)", BM_Rotate, "rotozoomSurface+blit", BM_SdlGfxRotozoom},
    };
    for (const Pair& p : list) {
      const std::string ours = std::string(p.ours) + suffix, peer = std::string(p.peer) + suffix;
      // The second Clear row finds its name already in pairs and registers only its peer, so Clear
      // runs once per format but still gets both ratios.
      if (std::none_of(pairs.begin(), pairs.end(), [&](const auto& q) { return q.first == ours; })) {
        benchmark::RegisterBenchmark(ours.c_str(), p.oursFn, f)->Unit(benchmark::kMicrosecond);
      }
      benchmark::RegisterBenchmark(peer.c_str(), p.peerFn, f)->Unit(benchmark::kMicrosecond);
      pairs.emplace_back(ours, peer);
    }
  }
  return pairs;
}
