#include "support/memory_input.h"

void ScriptedInput::ReadKeyboard(KeyStateArray& keys) {
  ++keyboardReads;
  keys = {};
  for (int key : heldKeys) {
    if (key >= 0 && key < static_cast<int>(keys.size())) keys[key] = kKeyDownBit;
  }
}

bool ScriptedInput::ReadJoystick(int id, JoystickReading& reading) {
  if (id < 0 || id >= static_cast<int>(joysticks.size())) return false;
  reading = joysticks[id];
  return true;
}
