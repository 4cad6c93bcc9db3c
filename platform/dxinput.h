#pragma once
// Keyboard and joystick turned into 36 input states.

#include <array>
#include <cstdint>

enum TDXInputState : std::uint8_t {
  isUp, isDown, isLeft, isRight,
  isButton1, isButton2, isButton3, isButton4, isButton5, isButton6, isButton7, isButton8,
  isButton9, isButton10, isButton11, isButton12, isButton13, isButton14, isButton15, isButton16,
  isButton17, isButton18, isButton19, isButton20, isButton21, isButton22, isButton23, isButton24,
  isButton25, isButton26, isButton27, isButton28, isButton29, isButton30, isButton31, isButton32,
};

// One bit per state, state k in bit k mod 8 of byte k div 8.
class TDXInputStates {
 public:
  bool Contains(TDXInputState s) const { return (bits_[s / 8] >> (s % 8)) & 1u; }
  void Include(TDXInputState s) { bits_[s / 8] = static_cast<std::uint8_t>(bits_[s / 8] | (1u << (s % 8))); }
  void Exclude(TDXInputState s) { bits_[s / 8] = static_cast<std::uint8_t>(bits_[s / 8] & ~(1u << (s % 8))); }
  friend bool operator==(const TDXInputStates&, const TDXInputStates&) = default;

 private:
  std::array<std::uint8_t, 5> bits_{};
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
};

class TDXInput {
 public:
  explicit TDXInput(InputBackend& backend) : backend_(backend) {}
  void UpdateInput() {}
  TDXInputStates States;

 private:
  InputBackend& backend_;
};
