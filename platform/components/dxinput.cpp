/*
 * Turns raw keyboard and joystick readings into one set of input states. UpdateInput polls both
 * devices, merges the states of those that are bound and compares the result with the previous
 * poll, so States changes only where an input was pressed or released. The constructor decodes the
 * key assignments and settings first, because its closing UpdateInput already uses them.
 */
#include "platform/components/dxinput.h"

#include <algorithm>

#include "platform/engine/le_bytes.h"

namespace {

constexpr int kJoystickButtonCount = 32;

}  // namespace

TKeyAssignList DecodeKeyAssigns(std::span<const std::uint8_t, kKeyAssignsBlockSize> block) {
  TKeyAssignList assigns{};
  std::size_t at = 0;
  for (TKeyAssign& row : assigns) {
    for (std::int32_t& code : row) {
      // The codes lie row by row, one row for each input state, as 32-bit little-endian values.
      code = static_cast<std::int32_t>(ReadLe32(block.data() + at));
      at += 4;
    }
  }
  return assigns;
}

std::int32_t ScaleAxis(std::int32_t position, std::int32_t min, std::int32_t max, int deadZonePercent,
                       int range) {
  // Twice the offset from the centre and twice the half travel, so that an
  // even span such as -32768..32767 keeps its centre exact.
  const std::int64_t halfTravel2 = static_cast<std::int64_t>(max) - min;
  // A dead zone of 100 would make the denominator below zero, and a range under 1 would reverse
  // the clamp's bounds.
  if (halfTravel2 <= 0 || deadZonePercent >= 100 || range <= 0) return 0;
  const std::int64_t offset2 = 2 * static_cast<std::int64_t>(position) - min - max;
  // Capped at the half travel, so a reading beyond the axis limits gives the full range and no
  // more.
  const std::int64_t distance =
      std::min<std::int64_t>(offset2 < 0 ? -offset2 : offset2, halfTravel2) * 100;  // x 100: percent
  const std::int64_t deadZone = static_cast<std::int64_t>(deadZonePercent) * halfTravel2;
  if (distance <= deadZone) return 0;
  // Beyond the dead zone: linear from 0 at its edge to the full range at the
  // end of the travel, rounded to the nearest; every position past the dead
  // zone reads at least 1, so that its direction counts.
  const std::int64_t numerator = (distance - deadZone) * range;
  const std::int64_t denominator = (100 - deadZonePercent) * halfTravel2;
  // On an axis of -1000..1000 with a dead zone of 50 and a range of 1000, position 500 gives 0 and
  // 750 gives 500.
  const std::int64_t magnitude =
      std::clamp<std::int64_t>((2 * numerator + denominator) / (2 * denominator), 1, range);
  return static_cast<std::int32_t>(offset2 < 0 ? -magnitude : magnitude);
}

bool TCustomInput::MayReport() const { return !owner_.ActiveOnly || owner_.Backend().HasFocus(); }

InputBackend& TCustomInput::Backend() const { return owner_.Backend(); }

void TKeyboard::Update() {
  // Cleared before the checks, so a disabled keyboard or a lost focus reads as all keys released.
  Keys = {};
  States.Clear();
  if (!Enabled) return;
  if (!MayReport()) return;
  Backend().ReadKeyboard(Keys);
  for (int state = 0; state < kInputStateCount; ++state) {
    for (std::int32_t code : Assigns[state]) {
      if (KeyDown(code)) {
        States.Include(static_cast<TDXInputState>(state));
        // One held key is enough for the state, however many are assigned to it.
        break;
      }
    }
  }
}

void TJoystick::Update() {
  States.Clear();
  // Zeroed first, so an unplugged stick reads as centred with no buttons down.
  X = Y = Z = 0;
  Buttons = 0;
  if (!Enabled) return;
  if (!MayReport()) return;
  JoystickReading reading;
  if (!Backend().ReadJoystick(ID, reading)) return;

  std::array<std::int32_t, 3> scaled{};
  for (int axis = 0; axis < JoystickReading::kAxisCount; ++axis) {
    scaled[axis] =
        ScaleAxis(reading.axes[axis], reading.axisMin, reading.axisMax, DeadZone[axis], Range[axis]);
  }
  X = scaled[0], Y = scaled[1], Z = scaled[2];
  Buttons = reading.buttons;

  for (int n = 0; n < kJoystickButtonCount; ++n) {
    if ((Buttons >> n) & 1u) States.Include(static_cast<TDXInputState>(isButton1 + n));
  }
  // The dead zone has already been applied, so any value other than 0 counts as a direction.
  if (X < 0) States.Include(isLeft);
  if (X > 0) States.Include(isRight);
  if (Y < 0) States.Include(isUp);
  if (Y > 0) States.Include(isDown);
}

TDXInput::TDXInput(InputBackend& backend, const TDXInputSettings& settings) : backend_(backend) {
  ActiveOnly = true;

  Keyboard.Enabled = true;
  Keyboard.BindInputStates = true;
  Keyboard.Assigns = DecodeKeyAssigns(settings.keyAssigns);

  Joystick.Enabled = true;
  Joystick.BindInputStates = true;
  Joystick.ID = 0;
  Joystick.DeadZone.fill(settings.joystickDeadZone);
  Joystick.Range.fill(settings.joystickRange);

  UpdateInput();
}

void TDXInput::UpdateInput() {
  TDXInputStates active;
  for (TCustomInput* device :
       {static_cast<TCustomInput*>(&Joystick), static_cast<TCustomInput*>(&Keyboard)}) {
    device->Update();
    // An unbound device is still polled and keeps its own readings current; it just adds nothing
    // to the merged set.
    if (device->BindInputStates) active += device->States;
  }
  for (int k = 0; k < kInputStateCount; ++k) {
    const auto state = static_cast<TDXInputState>(k);
    // Only changes are applied: a state taken out of States while its key is held stays out until
    // the key is released and pressed again. A state held on both devices ends when both let go.
    if (active.Contains(state) && !previous_.Contains(state)) States.Include(state);
    if (!active.Contains(state) && previous_.Contains(state)) States.Exclude(state);
  }
  previous_ = active;
}
