/*
 * Fills the key array from the held codes, skipping any outside it.
 */
#include "platform/drivers/offscreen/held_keys_input.h"

void HeldKeysInput::ReadKeyboard(KeyStateArray& keys) {
  keys = {};
  for (int key : heldKeys) {
    if (key >= 0 && key < static_cast<int>(keys.size())) keys[key] = kKeyDownBit;
  }
}
