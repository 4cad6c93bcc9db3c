/*
 * Lays the touch controls' held keys over SDL's keyboard state at each read.
 */
#include "platform/drivers/web/web_input.h"

void WebInput::SetTouchKey(int key, bool down) {
  if (key <= 0 || key >= static_cast<int>(touches_.size())) return;
  int& fingers = touches_[static_cast<std::size_t>(key)];
  // Two fingers count 2; one lifting leaves 1, so the key stays down.
  fingers = down ? fingers + 1 : (fingers > 0 ? fingers - 1 : 0);
}

void WebInput::ReadKeyboard(KeyStateArray& keys) {
  sdl_.ReadKeyboard(keys);
  for (std::size_t key = 0; key < keys.size(); ++key) {
    if (touches_[key] > 0) keys[key] |= kKeyDownBit;
  }
}
