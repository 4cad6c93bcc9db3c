/*
 * Draws each distinct text once and keeps its mask, so a repeated text costs only a lookup.
 */
#include "platform/drivers/offscreen/block_text.h"

#include <utility>

const TextMask& BlockTextRenderer::Render(std::string_view text) {
  constexpr int kCellWidth = 6, kCellHeight = 11, kBlockWidth = 5, kBlockTop = 2, kBlockBottom = 9;
  const auto found = cache_.find(text);
  if (found != cache_.end()) return found->second;
  TextMask mask;
  mask.width = kCellWidth * static_cast<int>(text.size());
  mask.height = kCellHeight;
  mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    for (int y = kBlockTop; y < kBlockBottom; ++y) {
      for (int x = 0; x < kBlockWidth; ++x) {
        // "A B" gives an 18 x 11 mask with blocks in columns 0 to 4 and 12 to 16, rows 2 to 8.
        mask.coverage[static_cast<std::size_t>(y) * mask.width + i * kCellWidth + x] = 1;
      }
    }
  }
  return cache_.emplace(std::string(text), std::move(mask)).first->second;
}
