#pragma once
// The program's message boxes as modal dialogs of the page. A box cannot
// hold the program inside the call as on the desktop (the page would
// freeze), so it is shown and counted, and the loop does not turn while
// any is open: the boxes come one after another, in the order shown, and
// the intro goes on once the last is dismissed.

#include <string_view>

#include "platform/backends/message_boxes.h"

class WebMessageBoxes : public MessageBoxes {
 public:
  void ShowError(std::string_view text, std::string_view caption) override;
  // The page reports each dismissal.
  void Dismissed() {
    if (open_ > 0) --open_;
  }
  bool AnyOpen() const { return open_ > 0; }

 private:
  int open_ = 0;
};
