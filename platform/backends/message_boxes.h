#pragma once
// The system's modal message boxes.

#include <string_view>

// Modal message boxes with an OK button and the error icon.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void ShowError(std::string_view text, std::string_view caption) = 0;
};
