#pragma once
// A setup dialog that nobody sees: it answers Start at once, as someone who
// came for the intro would.

#include "platform/backends/setup_dialog.h"

class AnsweringSetupDialog : public SetupDialog {
 public:
  TModalResult ShowModal() override { return mrOk; }
};
