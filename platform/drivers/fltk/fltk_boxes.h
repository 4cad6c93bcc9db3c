#pragma once
// The program's message boxes on FLTK: caption, text, the error icon and OK.

#include <functional>
#include <string_view>

#include "platform/backends/message_boxes.h"

class FltkMessageBoxes : public MessageBoxes {
 public:
  // While `endRequested` says so, no box opens and an open one closes: the
  // program is on its way out.
  explicit FltkMessageBoxes(std::function<bool()> endRequested = {})
      : endRequested_(std::move(endRequested)) {}
  // Modal; returns once the box is dismissed (OK, Enter, Escape or its close box).
  void ShowError(std::string_view text, std::string_view caption) override;
  bool EndRequested() const override { return endRequested_ && endRequested_(); }

 private:
  std::function<bool()> endRequested_;
};
