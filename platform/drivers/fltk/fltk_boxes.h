#pragma once
// The program's message boxes on FLTK: caption, text, the error icon and OK.

#include <string_view>

#include "platform/backends/message_boxes.h"

class FltkMessageBoxes : public MessageBoxes {
 public:
  FltkMessageBoxes() = default;
  // Modal; returns once the box is dismissed (OK, Enter, Escape or its close box).
  void ShowError(std::string_view text, std::string_view caption) override;
};
