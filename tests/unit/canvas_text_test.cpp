// The canvas texts carried as masks where no font travels (the page) are
// the very pixels the canvas font draws, and a text without a mask draws
// nothing rather than anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/embedded.h"
#include "intro/facts.h"
#include "platform/drivers/offscreen/mask_text.h"
#include "platform/drivers/sdl/sdl_text.h"

namespace {

TEST(CanvasTextMasks, AreTheFontsOwnPixels) {
  SdlTextRenderer font(CanvasFont());
  MaskTextRenderer masks(DrawMasks(font, kCanvasTexts));
  for (const std::string_view text : kCanvasTexts) {
    const TextMask& drawn = font.Render(text);
    const TextMask& carried = masks.Render(text);
    ASSERT_GT(drawn.width, 0) << text;
    EXPECT_EQ(carried.width, drawn.width) << text;
    EXPECT_EQ(carried.height, drawn.height) << text;
    EXPECT_EQ(carried.coverage, drawn.coverage) << text;
  }
  EXPECT_EQ(masks.Render("not a canvas text").width, 0);
}

TEST(CanvasTextMasks, CutBytesAreRefused) {
  SdlTextRenderer font(CanvasFont());
  std::vector<unsigned char> bytes = DrawMasks(font, kCanvasTexts);
  for (const std::size_t keep : {std::size_t{3}, std::size_t{10}, bytes.size() - 1}) {
    const std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
    EXPECT_THROW(MaskTextRenderer{cut}, std::runtime_error) << keep << " bytes";
  }
}

}  // namespace
