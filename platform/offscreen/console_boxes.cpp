/*
 * Reports each message box as a line on stderr and counts it.
 */
#include "platform/offscreen/console_boxes.h"

#include <cstdio>

void ConsoleMessageBoxes::ShowError(std::string_view text, std::string_view caption) {
  ++shown_;
  // The explicit lengths matter because a string_view need not end in a null.
  std::fprintf(stderr, "%s: %.*s: %.*s\n", program_.c_str(), static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
}
