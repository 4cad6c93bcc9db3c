#include "intro/key_assigns.h"

#include <array>

#include "intro/facts.h"
#include "platform/engine/virtual_keys.h"

namespace {

constexpr int kJoystickDeadZone = 50;  // percent of the half travel
constexpr int kJoystickRange = 1000;   // an axis reads -1000..+1000

// The keys of each input state, up to three; 0 for none: the steering keys
// and the track keys of facts.h, and F2 on button 9, which nothing reads.
// Buttons 10 to 32 have no key at all.
constexpr TKeyAssignList KeyAssigns() {
  TKeyAssignList assigns{};
  for (std::size_t set = 0; set < kSteerKeys.size(); ++set) {
    assigns[isUp][set] = kSteerKeys[set].up;
    assigns[isDown][set] = kSteerKeys[set].down;
    assigns[isLeft][set] = kSteerKeys[set].left;
    assigns[isRight][set] = kSteerKeys[set].right;
  }
  for (std::size_t track = 0; track < kTrackKeys.size(); ++track)
    assigns[isButton1 + track][0] = kTrackKeys[track];
  assigns[isButton1][1] = kFirstTrackAlsoKey;
  assigns[isButton9][0] = kVkF2;
  return assigns;
}
constexpr TKeyAssignList kKeyAssigns = KeyAssigns();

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
