#pragma once
// Canvas text without a font: every character a 5 x 7 block in a 6 x 11
// cell, which shows where text goes and in which colour. For runs that
// measure or check the intro rather than show it.

#include <map>
#include <string>
#include <string_view>

#include "platform/backends/draw_backend.h"

class BlockTextRenderer : public TextRenderer {
 public:
  const TextMask& Render(std::string_view text) override;

 private:
  std::map<std::string, TextMask, std::less<>> cache_;
};
