#include "platform/drivers/sdl/sdl_input.h"

#include <algorithm>

#include "platform/drivers/sdl/sdl_keys.h"

namespace {
constexpr int kMaxButtons = 32;
}  // namespace

SdlInput::SdlInput(SDL_Window* window) : window_(window) {}

SdlInput::~SdlInput() {
  CloseJoystick();
  if (joystickSubsystem_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlInput::HasFocus() { return window_ != nullptr && SDL_GetKeyboardFocus() == window_; }

void SdlInput::ReadKeyboard(KeyStateArray& keys) {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (state == nullptr) {
    keys = {};
    return;
  }
  TranslateKeyboardState(state, count, SDL_GetModState(), keys);
}

void SdlInput::CloseJoystick() {
  if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  joystickId_ = -1;
}

bool SdlInput::ReadJoystick(int id, JoystickReading& reading) {
  if (!joystickTried_) {
    // Started on the first read, not before the setup dialog: finding the
    // devices takes a while and the dialog needs none.
    joystickTried_ = true;
    joystickSubsystem_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  }
  if (!joystickSubsystem_ || id < 0) return false;
  // Detects devices plugged in or out and brings every open joystick's
  // axes and buttons up to date.
  SDL_JoystickUpdate();
  if (joystick_ != nullptr && (joystickId_ != id || !SDL_JoystickGetAttached(joystick_))) CloseJoystick();
  if (joystick_ == nullptr) {
    if (id >= SDL_NumJoysticks()) return false;
    joystick_ = SDL_JoystickOpen(id);
    if (joystick_ == nullptr) return false;
    joystickId_ = id;
    // The freshly opened device reports its state from the next update on.
    SDL_JoystickUpdate();
  }

  reading = JoystickReading{};
  reading.axisMin = SDL_JOYSTICK_AXIS_MIN;
  reading.axisMax = SDL_JOYSTICK_AXIS_MAX;
  const int axes = std::min(SDL_JoystickNumAxes(joystick_), JoystickReading::kAxisCount);
  // An axis the device lacks stays at the centre of the raw range.
  const std::int32_t centre = (SDL_JOYSTICK_AXIS_MIN + SDL_JOYSTICK_AXIS_MAX) / 2;
  reading.axes = {centre, centre, centre};
  for (int axis = 0; axis < axes; ++axis) reading.axes[axis] = SDL_JoystickGetAxis(joystick_, axis);
  const int buttons = std::min(SDL_JoystickNumButtons(joystick_), kMaxButtons);
  for (int button = 0; button < buttons; ++button) {
    if (SDL_JoystickGetButton(joystick_, button)) reading.buttons |= 1u << button;
  }
  return true;
}
