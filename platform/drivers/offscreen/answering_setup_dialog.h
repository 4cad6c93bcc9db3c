#pragma once
// A setup dialog that nobody sees: it answers at once, Start unless told
// otherwise, as by someone who came for the intro.

#include <functional>

#include "platform/backends/setup_dialog.h"

class AnsweringSetupDialog : public SetupDialog {
 public:
  TModalResult result = mrOk;
  int shown = 0;                     // how often it was asked
  std::function<void()> whileShown;  // runs while it would be on the screen

  TModalResult ShowModal() override {
    ++shown;
    if (whileShown) whileShown();
    return result;
  }
};
