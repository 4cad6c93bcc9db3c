#pragma once
// A scripted keyboard and joystick for tests: keys held by virtual-key code,
// the window's focus, and the attached joysticks' readings.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

#include "platform/dxinput.h"

class ScriptedInput : public InputBackend {
 public:
  bool focus = true;
  std::set<int> heldKeys;                  // virtual-key codes
  std::vector<JoystickReading> joysticks;  // attached, in attachment order
  int keyboardReads = 0;

  void Hold(std::initializer_list<int> keys) { heldKeys.insert(keys); }
  void Release(std::initializer_list<int> keys) {
    for (int key : keys) heldKeys.erase(key);
  }
  void ReleaseAll() { heldKeys.clear(); }

  bool HasFocus() override { return focus; }
  void ReadKeyboard(KeyStateArray& keys) override;
  bool ReadJoystick(int id, JoystickReading& reading) override;
};
