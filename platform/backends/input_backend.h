#pragma once
// What the input component needs of the system: the focus test, the 256
// virtual-key states and the raw joystick positions.

#include <array>
#include <cstdint>

// The 256 key states indexed by Windows virtual-key code; bit 7 (0x80) set
// means down, bit 0 a toggle key (NumLock, CapsLock) that is on.
using KeyStateArray = std::array<std::uint8_t, 256>;
inline constexpr std::uint8_t kKeyDownBit = 0x80;

// One reading of a joystick, as the system reports it: the raw X, Y and Z
// positions on [axisMin, axisMax] and the buttons (bit n: button n + 1).
struct JoystickReading {
  static constexpr int kAxisCount = 3;  // X, Y, Z
  std::array<std::int32_t, kAxisCount> axes{};
  std::int32_t axisMin = -32768, axisMax = 32767;
  std::uint32_t buttons = 0;
};

// The system beneath the component.
class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Whether the intro window has the keyboard focus (is in the foreground).
  virtual bool HasFocus() = 0;
  // Fills all 256 key states as the keyboard stands now.
  virtual void ReadKeyboard(KeyStateArray& keys) = 0;
  // Reads the id-th attached joystick (0 is the first), opening it when it
  // was plugged in since the last call; false when there is none.
  virtual bool ReadJoystick(int id, JoystickReading& reading) = 0;
};
