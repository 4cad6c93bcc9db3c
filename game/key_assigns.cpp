#include "game/key_assigns.h"

#include <array>

#include "platform/engine/virtual_keys.h"

namespace {

constexpr int kJoystickDeadZone = 50;  // percent of the half travel
constexpr int kJoystickRange = 1000;   // an axis reads -1000..+1000

// The keys of each input state, up to three; 0 for none. Buttons 1 to 7
// choose the tracks (Space doubles as 1), button 9 has F2 and the rest have
// no key at all.
constexpr TKeyAssignList kKeyAssigns = {{
    {kVkW, kVkUp, kVkNumpad8},     // up
    {kVkS, kVkDown, kVkNumpad2},   // down
    {kVkA, kVkLeft, kVkNumpad4},   // left
    {kVkD, kVkRight, kVkNumpad6},  // right
    {kVkDigit1, kVkSpace, 0},      // button 1
    {kVkDigit2, 0, 0},             // button 2
    {kVkDigit3, 0, 0},             // button 3
    {kVkDigit4, 0, 0},             // button 4
    {kVkDigit5, 0, 0},             // button 5
    {kVkDigit6, 0, 0},             // button 6
    {kVkDigit7, 0, 0},             // button 7
    {0, 0, 0},                     // button 8
    {kVkF2, 0, 0},                 // button 9
                                   // buttons 10 to 32: none
}};

// The assignments in their stored form: row by row, each code a
// little-endian signed 32-bit integer.
constexpr std::array<std::uint8_t, kKeyAssignsBlockSize> Stored(const TKeyAssignList& assigns) {
  std::array<std::uint8_t, kKeyAssignsBlockSize> block{};
  std::size_t at = 0;
  for (const TKeyAssign& row : assigns) {
    for (const std::int32_t code : row) {
      for (int byte = 0; byte < 4; ++byte) {
        block[at++] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(code) >> (8 * byte));
      }
    }
  }
  return block;
}

constexpr std::array<std::uint8_t, kKeyAssignsBlockSize> kStoredKeyAssigns = Stored(kKeyAssigns);

}  // namespace

std::span<const std::uint8_t, kKeyAssignsBlockSize> StoredKeyAssigns() { return kStoredKeyAssigns; }

TDXInputSettings DXInput1Settings() { return {StoredKeyAssigns(), kJoystickDeadZone, kJoystickRange}; }
