#pragma once
// The system's modal message boxes.

#include <string_view>

// Modal message boxes with an OK button and the error icon.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void ShowError(std::string_view text, std::string_view caption) = 0;
  // The system has asked the program to end (on the desktop: SIGTERM or
  // SIGINT): an open box has closed for it and no other opens. Whoever
  // shows a box asks this once it returns. Boxes that nothing can end say no.
  virtual bool EndRequested() const { return false; }
};
