#pragma once
// Message boxes where no one can click them: each is kept, caption and text,
// and, when a program name is given, also written as one line to the error
// stream, "<program>: <caption>: <text>". The program goes on at once.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backends/message_boxes.h"

class OffscreenMessageBoxes : public MessageBoxes {
 public:
  struct Box {
    std::string caption, text;
    friend bool operator==(const Box&, const Box&) = default;
    // How a test failure shows it.
    friend void PrintTo(const Box& box, std::ostream* out) { *out << box.caption << ": " << box.text; }
  };

  OffscreenMessageBoxes() = default;
  explicit OffscreenMessageBoxes(std::string program) : program_(std::move(program)) {}

  void ShowError(std::string_view text, std::string_view caption) override;

  std::vector<Box> boxes;  // every box shown, in order

 private:
  std::string program_;  // empty: nothing is written
};
