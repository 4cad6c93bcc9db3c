#pragma once
// Canvas text through SDL2_ttf: a sans face at 8 points (11 pixels),
// unsmoothed, read from font bytes the program carries.

#include <map>
#include <span>
#include <string>

#include "platform/backends/draw_backend.h"

typedef struct _TTF_Font TTF_Font;

class SdlTextRenderer : public TextRenderer {
 public:
  // `font`: a TrueType face; the bytes must outlive the renderer.
  explicit SdlTextRenderer(std::span<const unsigned char> font);
  ~SdlTextRenderer() override;
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // The constructor throws std::runtime_error when the font cannot be opened.
  const TextMask& Render(std::string_view text) override;

 private:
  TTF_Font* font_ = nullptr;
  std::map<std::string, TextMask, std::less<>> cache_;
};
