#pragma once
// Keyboard and joystick turned into 36 input states (the pack's TDXInput).
// The system beneath is reached through InputBackend: the focus test, the
// 256 virtual-key states and the raw joystick positions. Dead zones, ranges,
// key assignments and the state set are the component's own.

#include <array>
#include <cstdint>
#include <span>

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
  bool ForceFeedback = false;  // never used: no effect is defined or played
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
  bool AutoCenter = false;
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

class TMouse : public TCustomInput {
 public:
  using TCustomInput::TCustomInput;
  void Update() override;  // never opened: reports nothing
};

// Scales a raw axis position on [min, max]: 0 within deadZonePercent of the
// half travel from the centre, beyond that linearly to -range..+range.
std::int32_t ScaleAxis(std::int32_t position, std::int32_t min, std::int32_t max, int deadZonePercent,
                       int range);

class TDXInput {
 public:
  // Loaded with the window: takes the device settings and the key
  // assignments of the window description (game/key_assigns), opens the
  // devices and runs one UpdateInput.
  explicit TDXInput(InputBackend& backend);
  // The same with another stored key-assignment block.
  TDXInput(InputBackend& backend, std::span<const std::uint8_t, kKeyAssignsBlockSize> storedAssigns);
  TDXInput(const TDXInput&) = delete;
  TDXInput& operator=(const TDXInput&) = delete;

  // Refreshes every device (joystick, keyboard, mouse) and replaces the
  // state set with the states active now.
  void UpdateInput();

  bool ActiveOnly = true;
  // Only one path exists (the backend); both paths of the design yield the
  // same states. Kept as the stored setting.
  bool UseDirectInput = true;

  // Devices, in the design's order.
  TJoystick Joystick{*this};
  TKeyboard Keyboard{*this};
  TMouse Mouse{*this};

  TDXInputStates States;

  InputBackend& Backend() { return backend_; }

 private:
  InputBackend& backend_;
  TDXInputStates previous_;
};
