#pragma once
// The input backend on SDL2: the keyboard from SDL_GetKeyboardState through
// the scancode translation, the focus from SDL_GetKeyboardFocus, and the
// joysticks polled on every read (plugged in later: opened at the next read;
// unplugged: closed), so no event needs forwarding.

#include <SDL.h>

#include "platform/backends/input_backend.h"

class SdlInput : public InputBackend {
 public:
  // `window` is the intro window, the one whose keyboard focus counts; it may
  // be given later (SetWindow) and is never owned. SDL's joystick subsystem
  // starts on the first joystick read; when that fails no joystick is ever
  // read.
  explicit SdlInput(SDL_Window* window = nullptr);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The window was created anew.
  void SetWindow(SDL_Window* window) { window_ = window; }

  bool HasFocus() override;
  void ReadKeyboard(KeyStateArray& keys) override;
  bool ReadJoystick(int id, JoystickReading& reading) override;

 private:
  void CloseJoystick();

  SDL_Window* window_;
  bool joystickTried_ = false;
  bool joystickSubsystem_ = false;
  SDL_Joystick* joystick_ = nullptr;
  int joystickId_ = -1;  // the ID it was opened as
};
