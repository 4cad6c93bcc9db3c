#pragma once
// The modal setup dialog that comes before the intro.

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class SetupDialog {
 public:
  virtual ~SetupDialog() = default;
  // Shows the dialog modally; centred each time it is shown.
  virtual TModalResult ShowModal() = 0;
};
