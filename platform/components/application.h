#pragma once
// The application object: title, termination, message boxes and the
// standard exception box.

#include <exception>
#include <string>
#include <string_view>

#include "platform/backends/message_boxes.h"

// The exception box's text: the message, with a full stop appended when its
// last character sorts after "." in character order.
std::string ExceptionBoxText(std::string_view message);

class TApplication {
 public:
  explicit TApplication(MessageBoxes& boxes) : boxes_(boxes) {}

  std::string Title;

  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  void MessageBox(std::string_view text, std::string_view caption) { boxes_.ShowError(text, caption); }
  // The system has asked the program to end while its boxes were up (or
  // since): what follows a box should not start.
  bool EndRequested() const { return boxes_.EndRequested(); }
  // The standard exception box: the message, the title as caption.
  void ShowException(const std::exception& e);
  void ShowException(std::string_view message) { boxes_.ShowError(ExceptionBoxText(message), Title); }

 private:
  MessageBoxes& boxes_;
  bool terminated_ = false;
};
