// The scroller's text output: a text as long as the greeting (851 glyphs, as
// the scroller's range says) of which some 15 stand on the surface each
// frame, beside the same text blitted glyph by glyph without skipping.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "intro/facts.h"
#include "platform/components/dxdraw.h"
#include "platform/components/dxfont.h"
#include "platform/components/dximagelist.h"
#include "platform/drivers/offscreen/block_text.h"
#include "platform/drivers/offscreen/offscreen_draw.h"

namespace {

constexpr int kGlyphSide = 22;   // pixels
constexpr int kScrollerY = 210;  // pixels
constexpr int kGreetingGlyphs = -kScrollXRange.min / kGlyphSide;

// Letters, digits, spaces and stops, as a greeting has them.
std::string GreetingLikeText() {
  constexpr std::string_view kMix = "HAPPY BIRTHDAY 2024! GREETINGS TO ALL. ";
  std::string text;
  for (int i = 0; i < kGreetingGlyphs; ++i) text += kMix[static_cast<std::size_t>(i) % kMix.size()];
  return text;
}

struct Scroller {
  OffscreenDraw backend{kIntroSurfaceMode.width, kIntroSurfaceMode.height};
  BlockTextRenderer text;
  TDXDraw draw{backend, text, kIntroSurfaceMode};
  TDXImageList list{draw};
  TDXFont font;
  OwnedSurface back{kIntroSurfaceMode.width, kIntroSurfaceMode.height, PixelFormat::XRGB8888};
  std::string greeting = GreetingLikeText();

  Scroller() {
    // A 32 x 3 sheet of solid glyphs: the cost is in the clipping, not the art.
    TPictureCollectionItem& sheet = list.Add();
    sheet.Picture = TDIB::FromBmp(SolidBmp(32 * kGlyphSide, 3 * kGlyphSide));
    sheet.PatternWidth = sheet.PatternHeight = kGlyphSide;
    sheet.Restore(PixelFormat::XRGB8888);
    font.DXImageList = &list;
  }
  static std::vector<unsigned char> SolidBmp(int w, int h) {
    const int stride = (w * 3 + 3) & ~3;
    std::vector<unsigned char> b(54 + static_cast<std::size_t>(stride * h), 0x7F);
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    std::fill(b.begin(), b.begin() + 54, 0);
    b[0] = 'B', b[1] = 'M';
    put32(2, static_cast<std::uint32_t>(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(w));
    put32(22, static_cast<std::uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    return b;
  }
};

void BM_ScrollerDrawFontText(benchmark::State& state) {
  Scroller s;
  int x = kScrollXRange.max;
  for (auto _ : state) {
    DrawFontText(s.font, &s.back.View(), x, kScrollerY, s.greeting);
    x = x < kScrollXRange.min ? kScrollXRange.max : x - 1;
    benchmark::DoNotOptimize(s.back.View().pixels);
  }
}
BENCHMARK(BM_ScrollerDrawFontText);

void BM_ScrollerEveryGlyphBlitted(benchmark::State& state) {
  Scroller s;
  const PatternSheet* sheet = s.list.Items(0).Sheet();
  int x = kScrollXRange.max;
  for (auto _ : state) {
    for (std::size_t k = 0; k < s.greeting.size(); ++k) {
      const int glyph = GlyphOf(UpperCase1251(static_cast<unsigned char>(s.greeting[k])));
      BlitPattern(s.back.View(), sheet, glyph == kNoGlyph ? kFallbackGlyph : glyph,
                  x + static_cast<int>(k + 1) * kGlyphSide, kScrollerY);
    }
    x = x < kScrollXRange.min ? kScrollXRange.max : x - 1;
    benchmark::DoNotOptimize(s.back.View().pixels);
  }
}
BENCHMARK(BM_ScrollerEveryGlyphBlitted);

}  // namespace
