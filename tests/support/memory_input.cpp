/*
 * Counts keyboard reads, answers joystick reads from a list and gathers set input states by
 * number.
 */
#include "tests/support/memory_input.h"

void ScriptedInput::ReadKeyboard(KeyStateArray& keys) {
  ++keyboardReads;
  HeldKeysInput::ReadKeyboard(keys);
}

bool ScriptedInput::ReadJoystick(int id, JoystickReading& reading) {
  // With two joysticks, ids 0 and 1 answer; 2 leaves the reading untouched.
  if (id < 0 || id >= static_cast<int>(joysticks.size())) return false;
  reading = joysticks[id];
  return true;
}

std::set<int> ActiveStates(const TDXInput& input) {
  std::set<int> active;
  for (int k = 0; k < kInputStateCount; ++k) {
    if (input.States.Contains(static_cast<TDXInputState>(k))) active.insert(k);
  }
  return active;
}
