#pragma once
// Keyboard and joystick turned into 36 input states.
// The system beneath is reached through InputBackend: the focus test, the
// 256 virtual-key states and the raw joystick positions. Dead zones, ranges,
// key assignments and the state set are the component's own.

#include <array>
#include <cstdint>
#include <span>

#include "platform/backends/input_backend.h"

// clang-format off
enum TDXInputState : std::uint8_t {
  isUp, isDown, isLeft, isRight,
  isButton1, isButton2, isButton3, isButton4, isButton5, isButton6, isButton7, isButton8,
  isButton9, isButton10, isButton11, isButton12, isButton13, isButton14, isButton15, isButton16,
  isButton17, isButton18, isButton19, isButton20, isButton21, isButton22, isButton23, isButton24,
  isButton25, isButton26, isButton27, isButton28, isButton29, isButton30, isButton31, isButton32,
};
// clang-format on
inline constexpr int kInputStateCount = 36;

// One bit per state, state k in bit k mod 8 of byte k div 8.
class TDXInputStates {
 public:
  bool Contains(TDXInputState s) const { return (bits_[s / 8] >> (s % 8)) & 1u; }
  void Include(TDXInputState s) { bits_[s / 8] = static_cast<std::uint8_t>(bits_[s / 8] | (1u << (s % 8))); }
  void Exclude(TDXInputState s) { bits_[s / 8] = static_cast<std::uint8_t>(bits_[s / 8] & ~(1u << (s % 8))); }
  void Clear() { bits_ = {}; }
  bool Empty() const { return *this == TDXInputStates{}; }
  TDXInputStates& operator+=(const TDXInputStates& other) {
    for (std::size_t i = 0; i < bits_.size(); ++i)
      bits_[i] = static_cast<std::uint8_t>(bits_[i] | other.bits_[i]);
    return *this;
  }
  friend bool operator==(const TDXInputStates&, const TDXInputStates&) = default;

 private:
  std::array<std::uint8_t, 5> bits_{};
};

class TDXInput;

// A device: refreshes its own state set on every UpdateInput.
class TCustomInput {
 public:
  explicit TCustomInput(TDXInput& owner) : owner_(owner) {}
  virtual ~TCustomInput() = default;
  TCustomInput(const TCustomInput&) = delete;
  TCustomInput& operator=(const TCustomInput&) = delete;

  bool Enabled = false;
  bool BindInputStates = false;
  TDXInputStates States;

  virtual void Update() = 0;

 protected:
  // The owner's ActiveOnly rule: false while the window is in the background.
  bool MayReport() const;
  InputBackend& Backend() const;
  TDXInput& owner_;
};

// Three key codes for each state; a code is a Windows virtual-key code, 0 for
// none.
using TKeyAssign = std::array<std::int32_t, 3>;
using TKeyAssignList = std::array<TKeyAssign, kInputStateCount>;

// The stored form of Keyboard.Assigns: the 108 codes row by row, each a
// little-endian signed 32-bit integer.
inline constexpr std::size_t kKeyAssignsBlockSize = kInputStateCount * 3 * 4;  // bytes
TKeyAssignList DecodeKeyAssigns(std::span<const std::uint8_t, kKeyAssignsBlockSize> block);

class TKeyboard : public TCustomInput {
 public:
  using TCustomInput::TCustomInput;
  TKeyAssignList Assigns{};
  KeyStateArray Keys{};
  // Codes outside 1..255, 0 among them, are never down.
  bool KeyDown(std::int32_t code) const { return code >= 1 && code <= 255 && (Keys[code] & kKeyDownBit); }
  void Update() override;
};

class TJoystick : public TCustomInput {
 public:
  using TCustomInput::TCustomInput;
  int ID = 0;
  // Per axis X, Y, Z: the dead zone in percent of the half travel on each
  // side of the centre, and the range an axis reads beyond it (-R..+R).
  std::array<int, 3> DeadZone{};
  std::array<int, 3> Range{};
  // The last reading, scaled; zero while no joystick is attached.
  std::int32_t X = 0, Y = 0, Z = 0;
  std::uint32_t Buttons = 0;  // bit n: button n + 1
  void Update() override;
};

// Scales a raw axis position on [min, max]: 0 within deadZonePercent of the
// half travel from the centre, beyond that linearly to -range..+range.
std::int32_t ScaleAxis(std::int32_t position, std::int32_t min, std::int32_t max, int deadZonePercent,
                       int range);

// What the owner's description sets on the component: the stored key
// assignments and the joystick's dead zone and range on every axis.
struct TDXInputSettings {
  std::span<const std::uint8_t, kKeyAssignsBlockSize> keyAssigns;
  int joystickDeadZone = 0;  // percent of the half travel
  int joystickRange = 0;     // an axis reads -range..+range
};

class TDXInput {
 public:
  // Loaded with the window: takes the owner's settings, opens the keyboard
  // and the first joystick, and runs one UpdateInput.
  TDXInput(InputBackend& backend, const TDXInputSettings& settings);
  TDXInput(const TDXInput&) = delete;
  TDXInput& operator=(const TDXInput&) = delete;

  // Refreshes every device (joystick, then keyboard) and replaces the state
  // set with the states active now.
  void UpdateInput();

  bool ActiveOnly = true;

  // Devices, in the order UpdateInput refreshes them.
  TJoystick Joystick{*this};
  TKeyboard Keyboard{*this};

  // Settings the window's set-up stores that nothing here acts on: one
  // input path serves for both the direct and the plain keyboard reading,
  // no force-feedback effect is defined, the
  // joystick driver centres on its own, and the mouse is disabled with its
  // states unbound, so it is not opened at all.
  struct {
    bool UseDirectInput = true;
    bool KeyboardForceFeedback = false;
    bool JoystickForceFeedback = false;
    bool JoystickAutoCenter = true;
    bool MouseEnabled = false;
    bool MouseBindInputStates = false;
    bool MouseForceFeedback = false;
  } Inert;

  TDXInputStates States;

  InputBackend& Backend() { return backend_; }

 private:
  InputBackend& backend_;
  TDXInputStates previous_;
};
