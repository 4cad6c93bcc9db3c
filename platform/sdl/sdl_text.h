#pragma once
// Canvas text through SDL2_ttf: a packaged sans face at 8 points (11 pixels),
// unsmoothed.

#include <map>
#include <string>

#include "platform/dxdraw.h"

typedef struct _TTF_Font TTF_Font;

class SdlTextRenderer : public TextRenderer {
 public:
  SdlTextRenderer();
  ~SdlTextRenderer() override;
  SdlTextRenderer(const SdlTextRenderer&) = delete;
  SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

  // Throws std::runtime_error when no font can be opened.
  const TextMask& Render(std::string_view text) override;

 private:
  TTF_Font* font_ = nullptr;
  std::map<std::string, TextMask, std::less<>> cache_;
};
