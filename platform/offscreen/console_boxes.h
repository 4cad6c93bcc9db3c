#pragma once
// Message boxes where no one can click them: each is one line on the error
// stream, "<program>: <caption>: <text>", and the program goes on.

#include <string>
#include <utility>

#include "platform/backends/message_boxes.h"

class ConsoleMessageBoxes : public MessageBoxes {
 public:
  explicit ConsoleMessageBoxes(std::string program) : program_(std::move(program)) {}
  void ShowError(std::string_view text, std::string_view caption) override;
  int Shown() const { return shown_; }

 private:
  std::string program_;
  int shown_ = 0;
};
