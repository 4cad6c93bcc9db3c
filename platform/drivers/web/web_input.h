#pragma once
// The keyboard and the game controllers in a page: SDL's keyboard state and
// joysticks (the browser's Gamepad API), with the keys the page's touch
// controls hold added to the keyboard's, so a finger on the pad is an arrow
// key held. The page has the focus while it is active.

#include <array>

#include "platform/backends/input_backend.h"
#include "platform/drivers/sdl/sdl_input.h"

class WebInput : public InputBackend {
 public:
  // A virtual key held or let go by a touch control.
  void SetTouchKey(int key, bool down);
  void SetActive(bool active) { active_ = active; }

  bool HasFocus() override { return active_; }
  void ReadKeyboard(KeyStateArray& keys) override;
  bool ReadJoystick(int id, JoystickReading& reading) override { return sdl_.ReadJoystick(id, reading); }

 private:
  SdlInput sdl_;
  std::array<int, 256> touches_{};  // fingers holding each key
  bool active_ = true;
};
