#include "platform/drivers/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

namespace {

constexpr int kFontPixels = 11;  // 8 points at 96 dots per inch

// The canvas takes single-byte text; the intro's own texts are ASCII, and
// the Latin-1 half is widened so nothing reaches the font malformed.
std::string ToUtf8(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(std::span<const unsigned char> font) {
  if (TTF_Init() != 0) throw std::runtime_error(TTF_GetError());
  SDL_RWops* bytes = font.empty() ? nullptr : SDL_RWFromConstMem(font.data(), static_cast<int>(font.size()));
  if (bytes != nullptr) font_ = TTF_OpenFontRW(bytes, 1, kFontPixels);
  if (font_ == nullptr) {
    TTF_Quit();
    throw std::runtime_error("The canvas font cannot be opened");
  }
  TTF_SetFontHinting(font_, TTF_HINTING_MONO);
}

SdlTextRenderer::~SdlTextRenderer() {
  TTF_CloseFont(font_);
  TTF_Quit();
}

const TextMask& SdlTextRenderer::Render(std::string_view text) {
  const auto found = cache_.find(text);
  if (found != cache_.end()) return found->second;
  TextMask mask;
  // Solid rendering is unsmoothed: index 0 is the background, 1 the text.
  SDL_Surface* s = TTF_RenderUTF8_Solid(font_, ToUtf8(text).c_str(), SDL_Color{255, 255, 255, 255});
  if (s != nullptr) {
    mask.width = s->w;
    mask.height = s->h;
    mask.coverage.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
      const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
      for (int x = 0; x < s->w; ++x) mask.coverage[static_cast<std::size_t>(y) * s->w + x] = row[x] != 0;
    }
    SDL_FreeSurface(s);
  }
  return cache_.emplace(std::string(text), std::move(mask)).first->second;
}
