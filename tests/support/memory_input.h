#pragma once
// A scripted keyboard and joystick for tests: keys held by virtual-key code,
// the window's focus, and the attached joysticks' readings.

#include <set>
#include <vector>

#include "platform/components/dxinput.h"
#include "platform/drivers/offscreen/held_keys_input.h"

class ScriptedInput : public HeldKeysInput {
 public:
  bool focus = true;
  std::vector<JoystickReading> joysticks;  // attached, in attachment order
  int keyboardReads = 0;

  bool HasFocus() override { return focus; }
  void ReadKeyboard(KeyStateArray& keys) override;
  bool ReadJoystick(int id, JoystickReading& reading) override;
};

// The input states that are set, by number: what a test compares with its
// table.
std::set<int> ActiveStates(const TDXInput& input);
