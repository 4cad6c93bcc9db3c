/*
 * Translates SDL's key positions into virtual-key codes, both for the polled keyboard state and
 * for key-down events. Both routes go through VirtualKeyOfScancode, which lets NumLock decide the
 * keypad's digits and decimal point and takes the other keys from a table built at compile time.
 * Since scancodes are used and not keycodes, the result does not follow the user's keyboard
 * layout.
 */
#include "platform/drivers/sdl/sdl_keys.h"

#include <SDL_keyboard.h>

#include <array>

#include "platform/engine/virtual_keys.h"

namespace {

// The keys whose code does not depend on NumLock, by US key position.
constexpr std::array<std::uint8_t, SDL_NUM_SCANCODES> MakeFixedTable() {
  // Entries not set below stay 0, meaning no virtual key.
  std::array<std::uint8_t, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<std::uint8_t>(kVkA + i);
  // SDL's scancodes put 0 after 9, while the virtual keys put it before 1, so 0 is set on its own.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<std::uint8_t>(kVk0 + 1 + i);
  t[SDL_SCANCODE_0] = kVk0;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<std::uint8_t>(kVkF1 + i);
  // SDL's scancodes for F13 onwards do not directly follow F12, hence a second loop.
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<std::uint8_t>(kVkF13 + i);
  t[SDL_SCANCODE_RETURN] = kVkReturn;
  t[SDL_SCANCODE_ESCAPE] = kVkEscape;
  t[SDL_SCANCODE_BACKSPACE] = kVkBack;
  t[SDL_SCANCODE_TAB] = kVkTab;
  t[SDL_SCANCODE_SPACE] = kVkSpace;
  t[SDL_SCANCODE_MINUS] = kVkOemMinus;
  t[SDL_SCANCODE_EQUALS] = kVkOemPlus;
  t[SDL_SCANCODE_LEFTBRACKET] = kVkOem4;
  t[SDL_SCANCODE_RIGHTBRACKET] = kVkOem6;
  t[SDL_SCANCODE_BACKSLASH] = kVkOem5;
  t[SDL_SCANCODE_NONUSHASH] = kVkOem5;
  t[SDL_SCANCODE_SEMICOLON] = kVkOem1;
  t[SDL_SCANCODE_APOSTROPHE] = kVkOem7;
  t[SDL_SCANCODE_GRAVE] = kVkOem3;
  t[SDL_SCANCODE_COMMA] = kVkOemComma;
  t[SDL_SCANCODE_PERIOD] = kVkOemPeriod;
  t[SDL_SCANCODE_SLASH] = kVkOem2;
  t[SDL_SCANCODE_NONUSBACKSLASH] = kVkOem102;
  t[SDL_SCANCODE_CAPSLOCK] = kVkCapital;
  t[SDL_SCANCODE_PRINTSCREEN] = kVkSnapshot;
  t[SDL_SCANCODE_SCROLLLOCK] = kVkScroll;
  t[SDL_SCANCODE_PAUSE] = kVkPause;
  t[SDL_SCANCODE_INSERT] = kVkInsert;
  t[SDL_SCANCODE_HOME] = kVkHome;
  t[SDL_SCANCODE_PAGEUP] = kVkPrior;
  t[SDL_SCANCODE_DELETE] = kVkDelete;
  t[SDL_SCANCODE_END] = kVkEnd;
  t[SDL_SCANCODE_PAGEDOWN] = kVkNext;
  t[SDL_SCANCODE_RIGHT] = kVkRight;
  t[SDL_SCANCODE_LEFT] = kVkLeft;
  t[SDL_SCANCODE_DOWN] = kVkDown;
  t[SDL_SCANCODE_UP] = kVkUp;
  t[SDL_SCANCODE_NUMLOCKCLEAR] = kVkNumLock;
  t[SDL_SCANCODE_KP_DIVIDE] = kVkDivide;
  t[SDL_SCANCODE_KP_MULTIPLY] = kVkMultiply;
  t[SDL_SCANCODE_KP_MINUS] = kVkSubtract;
  t[SDL_SCANCODE_KP_PLUS] = kVkAdd;
  // Shares its code with the main Enter key, so readers of the code cannot tell the two apart.
  t[SDL_SCANCODE_KP_ENTER] = kVkReturn;
  t[SDL_SCANCODE_APPLICATION] = kVkApps;
  t[SDL_SCANCODE_MUTE] = kVkVolumeMute;
  t[SDL_SCANCODE_VOLUMEUP] = kVkVolumeUp;
  t[SDL_SCANCODE_VOLUMEDOWN] = kVkVolumeDown;
  t[SDL_SCANCODE_AUDIONEXT] = kVkMediaNext;
  t[SDL_SCANCODE_AUDIOPREV] = kVkMediaPrev;
  t[SDL_SCANCODE_AUDIOSTOP] = kVkMediaStop;
  t[SDL_SCANCODE_AUDIOPLAY] = kVkMediaPlayPause;
  t[SDL_SCANCODE_LCTRL] = kVkLControl;
  t[SDL_SCANCODE_LSHIFT] = kVkLShift;
  t[SDL_SCANCODE_LALT] = kVkLMenu;
  t[SDL_SCANCODE_LGUI] = kVkLWin;
  t[SDL_SCANCODE_RCTRL] = kVkRControl;
  t[SDL_SCANCODE_RSHIFT] = kVkRShift;
  t[SDL_SCANCODE_RALT] = kVkRMenu;
  t[SDL_SCANCODE_RGUI] = kVkRWin;
  return t;
}
constexpr auto kFixedTable = MakeFixedTable();

// The keypad's digit keys 1..9, 0 and its decimal point, in SDL's scancode
// order, with NumLock off.
constexpr std::array<std::uint8_t, 11> kKeypadNavigation = {
    kVkEnd, kVkDown, kVkNext, kVkLeft, kVkClear, kVkRight, kVkHome, kVkUp, kVkPrior, kVkInsert, kVkDelete};

}  // namespace

std::uint8_t VirtualKeyOfScancode(SDL_Scancode scancode, bool numLock) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_PERIOD) {
    const int index = scancode - SDL_SCANCODE_KP_1;  // KP_1..KP_9, KP_0, KP_PERIOD
    // KP_7 has index 6, which gives kVkHome here; with NumLock on it gives kVkNumpad0 + 7 below.
    if (!numLock) return kKeypadNavigation[index];
    if (scancode == SDL_SCANCODE_KP_PERIOD) return kVkDecimal;
    if (scancode == SDL_SCANCODE_KP_0) return kVkNumpad0;
    return static_cast<std::uint8_t>(kVkNumpad0 + 1 + index);
  }
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return kFixedTable[scancode];
}

void TranslateKeyboardState(const Uint8* scancodeState, int scancodeCount, SDL_Keymod modifiers,
                            KeyStateArray& keys) {
  keys = {};
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  // Bounded by SDL's own count as well as by the table's size, so neither array is read past its
  // end.
  for (int scancode = 0; scancode < scancodeCount && scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (!scancodeState[scancode]) continue;
    const std::uint8_t vk = VirtualKeyOfScancode(static_cast<SDL_Scancode>(scancode), numLock);
    // Where two positions share a code, the code is down while either is held.
    if (vk != 0) keys[vk] |= kKeyDownBit;
  }
  // The generic modifier codes are down while either side is.
  auto either = [&](std::uint8_t generic, std::uint8_t left, std::uint8_t right) {
    // The table yields only the left and right codes, so this has to run after the loop has set
    // them.
    if ((keys[left] | keys[right]) & kKeyDownBit) keys[generic] |= kKeyDownBit;
  };
  either(kVkShift, kVkLShift, kVkRShift);
  either(kVkControl, kVkLControl, kVkRControl);
  either(kVkMenu, kVkLMenu, kVkRMenu);
  // Toggle keys carry their lock state in bit 0.
  if (numLock) keys[kVkNumLock] |= 1;
  // Or-ed in, so a Caps Lock key that is held while its lock is on keeps its down bit too.
  if (modifiers & KMOD_CAPS) keys[kVkCapital] |= 1;
  if (modifiers & KMOD_SCROLL) keys[kVkScroll] |= 1;
}

// Drops auto-repeats, so a held key gives one event. On false the event is left untouched and Poll
// goes on to the next message.
bool KeyDownEvent(const SDL_KeyboardEvent& key, AppEvent& event) {
  if (key.repeat != 0) return false;
  const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
  // A position without a virtual key still gives an event, with code 0.
  event = {AppEvent::Kind::KeyDown, VirtualKeyOfScancode(key.keysym.scancode, numLock),
           (key.keysym.mod & KMOD_ALT) != 0};
  return true;
}
