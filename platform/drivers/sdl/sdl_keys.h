#pragma once
// SDL scancodes to Windows virtual-key codes, by key position (as a
// direct-input keyboard reports scan codes, whatever the layout), for the
// whole of a standard keyboard.

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>

#include "platform/backends/event_source.h"
#include "platform/backends/input_backend.h"

// The virtual-key code of a scancode, 0 for a key without one. The numeric
// keypad's digits and decimal point depend on NumLock: on, VK_NUMPAD0..9 and
// VK_DECIMAL; off, the navigation codes Windows reports (Insert, End, Down,
// PgDn, Left, Clear, Right, Home, Up, PgUp, Delete).
std::uint8_t VirtualKeyOfScancode(SDL_Scancode scancode, bool numLock);

// Fills the 256 key states from SDL's keyboard state (SDL_GetKeyboardState)
// and modifier state: 0x80 for every key down, including the generic
// Shift, Ctrl and Alt codes beside their left and right ones; bit 0 of
// NumLock, CapsLock and ScrollLock while they are on.
void TranslateKeyboardState(const Uint8* scancodeState, int scancodeCount, SDL_Keymod modifiers,
                            KeyStateArray& keys);

// A key pressed in the window as the loop's event (its code with NumLock as
// it stands, and whether Alt was down); false for a held key's repeat: the
// window's keys act once per press. The desktop's and the page's events
// both read their keys through it.
bool KeyDownEvent(const SDL_KeyboardEvent& key, AppEvent& event);
