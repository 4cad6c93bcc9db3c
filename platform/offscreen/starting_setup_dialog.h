#pragma once
// The setup dialog answered with Start at once, as by someone who came for
// the intro: nothing is shown.

#include "platform/backends/setup_dialog.h"

class StartingSetupDialog : public SetupDialog {
 public:
  TModalResult ShowModal() override { return mrOk; }
};
