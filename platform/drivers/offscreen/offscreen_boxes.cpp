/*
 * Stores each message before deciding whether to print it.
 */
#include "platform/drivers/offscreen/offscreen_boxes.h"

#include <cstdio>

void OffscreenMessageBoxes::ShowError(std::string_view text, std::string_view caption) {
  boxes.push_back({std::string(caption), std::string(text)});
  if (program_.empty()) return;
  // String views need not end in a zero byte, so their lengths are passed along.
  std::fprintf(stderr, "%s: %.*s: %.*s\n", program_.c_str(), static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}
