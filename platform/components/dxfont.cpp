#include "platform/components/dxfont.h"

#include "platform/components/dximagelist.h"

namespace {

constexpr std::array<std::int8_t, 256> MakeGlyphTable() {
  std::array<std::int8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const int glyph = GlyphOf(UpperCase1251(static_cast<unsigned char>(c)));
    table[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(glyph == kNoGlyph ? kFallbackGlyph : glyph);
  }
  return table;
}
constexpr std::array<std::int8_t, 256> kGlyphTable = MakeGlyphTable();

}  // namespace

void DrawFontText(TDXFont& font, Surface* surface, int x, int y, std::string_view text) {
  if (font.DXImageList == nullptr) return;
  const TPictureCollectionItem& glyphs = font.DXImageList->Items(font.FontIndex);
  font.glyphWidth_ = glyphs.PatternWidth;
  if (surface == nullptr) return;

  // The scroller's text is hundreds of glyphs long and only a few stand on
  // the surface: the rest would be clipped away whole, so they are skipped.
  const long long w = font.glyphWidth_;
  const long long h = glyphs.Height();
  if (static_cast<long long>(y) + h <= 0 || y >= surface->height) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const long long left = x + static_cast<long long>(i + 1) * w;
    if (left >= surface->width) break;
    if (left + w <= 0 && w > 0) continue;
    const int glyph = kGlyphTable[static_cast<unsigned char>(text[i])];
    BlitPattern(*surface, glyphs.Sheet(), glyph, static_cast<int>(left), y);
  }
}
