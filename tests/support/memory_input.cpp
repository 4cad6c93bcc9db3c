#include "tests/support/memory_input.h"

void ScriptedInput::ReadKeyboard(KeyStateArray& keys) {
  ++keyboardReads;
  HeldKeysInput::ReadKeyboard(keys);
}

bool ScriptedInput::ReadJoystick(int id, JoystickReading& reading) {
  if (id < 0 || id >= static_cast<int>(joysticks.size())) return false;
  reading = joysticks[id];
  return true;
}
