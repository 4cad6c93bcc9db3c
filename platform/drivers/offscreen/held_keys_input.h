#pragma once
// A keyboard whose held keys are set by the program itself (an autopilot, a
// script): the window always has the focus and no joystick is attached.

#include <initializer_list>
#include <set>

#include "platform/backends/input_backend.h"

class HeldKeysInput : public InputBackend {
 public:
  std::set<int> heldKeys;  // virtual-key codes

  void Hold(std::initializer_list<int> keys) { heldKeys.insert(keys); }
  void Release(std::initializer_list<int> keys) {
    for (int key : keys) heldKeys.erase(key);
  }
  void ReleaseAll() { heldKeys.clear(); }

  bool HasFocus() override { return true; }
  void ReadKeyboard(KeyStateArray& keys) override;
  bool ReadJoystick(int /*id*/, JoystickReading& /*reading*/) override { return false; }
};
