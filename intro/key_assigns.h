#pragma once
// The settings of the input component DXInput1: its stored key block and the
// joystick's dead zone and range.

#include <cstdint>
#include <span>

#include "platform/components/dxinput.h"

// Keyboard.Assigns as stored: 432 bytes, the 36 rows of 3 virtual-key codes
// row by row, each a little-endian signed 32-bit integer.
std::span<const std::uint8_t, kKeyAssignsBlockSize> StoredKeyAssigns();

// The key block with the joystick's dead zone (50 %) and range (1000).
TDXInputSettings DXInput1Settings();
