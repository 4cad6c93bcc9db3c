#pragma once
// Canvas text from masks drawn beforehand, for where no font can be opened:
// each text the program writes, rendered once by the real renderer and
// carried as bytes. A text without a mask draws nothing.
//
// The bytes, for each text: its length and its bytes, the mask's width and
// height, then one coverage byte (0 or 1) per pixel, row by row; every
// number a little-endian 32-bit unsigned integer.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/draw_backend.h"

class MaskTextRenderer : public TextRenderer {
 public:
  // Throws std::runtime_error for bytes not in the form above.
  explicit MaskTextRenderer(std::span<const unsigned char> bytes);
  const TextMask& Render(std::string_view text) override;

 private:
  std::map<std::string, TextMask, std::less<>> masks_;
  TextMask none_;
};

// The bytes for the given texts as `renderer` draws them.
std::vector<unsigned char> DrawMasks(TextRenderer& renderer, std::span<const std::string_view> texts);
