// The SDL keyboard: scancodes held, NumLock on or off, through the
// translation table into virtual-key codes and on into the input states.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "intro/key_assigns.h"
#include "platform/components/dxinput.h"
#include "platform/drivers/sdl/sdl_input.h"
#include "platform/drivers/sdl/sdl_keys.h"
#include "platform/engine/virtual_keys.h"
#include "tests/support/memory_input.h"

namespace {

// Runs the whole path in one go: a byte per scancode as SDL keeps them, the translation into
// virtual-key codes, a scripted backend holding those codes, and the states the component derives
// from them. There is no UpdateInput call, because building the component already runs one update.
std::set<int> StatesOfHeldScancodes(const std::vector<SDL_Scancode>& held, SDL_Keymod modifiers) {
  // Sized to SDL_NUM_SCANCODES like SDL's own state array, so a scancode can be used directly as
  // the index.
  std::vector<Uint8> sdlState(SDL_NUM_SCANCODES, 0);
  for (SDL_Scancode scancode : held) sdlState[scancode] = 1;
  KeyStateArray keys;
  TranslateKeyboardState(sdlState.data(), static_cast<int>(sdlState.size()), modifiers, keys);

  ScriptedInput backend;
  for (int vk = 0; vk < 256; ++vk) {
    // Tests the down bit and not just a nonzero byte: with NumLock on, entry 0x90 carries 0x01
    // although nobody holds that key, and it must not reach the backend as a held one.
    if (keys[vk] & kKeyDownBit) backend.Hold({vk});
  }
  // Has to come after the holds. The update that runs during construction is the one whose states
  // are returned, so a key held later would be missed.
  TDXInput input(backend, DXInput1Settings());
  return ActiveStates(input);
}

// One row of the table below. The name also becomes the suffix of the test's name, so it has to be
// unique and made of letters, digits and underscores. The states are the complete expected set,
// not a minimum.
struct ScancodeCase {
  std::string name;
  std::vector<SDL_Scancode> held;
  SDL_Keymod modifiers;
  std::set<int> states;
};

// Cases print by name (the default would dump their bytes, padding included).
void PrintTo(const ScancodeCase& c, std::ostream* os) { *os << c.name; }

class InputSdlKeyboard : public testing::TestWithParam<ScancodeCase> {};

// Compares whole sets, so a state set by mistake fails the case just as a missing one does.
TEST_P(InputSdlKeyboard, HeldScancodesSetTheirStates) {
  EXPECT_EQ(StatesOfHeldScancodes(GetParam().held, GetParam().modifiers), GetParam().states);
}

// The translation takes SDL's modifier flags as an argument, apart from the key array. These two
// values are what a case uses to choose between the keypad's digit codes and its navigation codes.
constexpr SDL_Keymod kNumLockOn = KMOD_NUM;
constexpr SDL_Keymod kNumLockOff = KMOD_NONE;

// The keypad's 8, 2, 4 and 6 appear with NumLock on and off because they reach the same state by
// different codes. Keypad 8 becomes 0x68 with NumLock on and 0x26 with it off, and the stored
// assignments list both for isUp. The digits 1, 3, 5 and 7 of the keypad must set nothing, which
// also shows that keypad 1 is not taken for the main row's 1, the key of isButton1.
INSTANTIATE_TEST_SUITE_P(
    InputTable, InputSdlKeyboard,
    testing::Values(
        ScancodeCase{"W", {SDL_SCANCODE_W}, kNumLockOff, {isUp}},
        ScancodeCase{"WAndUpSetUpOnce", {SDL_SCANCODE_W, SDL_SCANCODE_UP}, kNumLockOff, {isUp}},
        ScancodeCase{"UpAndDownSetBoth", {SDL_SCANCODE_UP, SDL_SCANCODE_S}, kNumLockOff, {isUp, isDown}},
        ScancodeCase{"ASAndD", {SDL_SCANCODE_A, SDL_SCANCODE_D}, kNumLockOff, {isLeft, isRight}},
        ScancodeCase{"Arrows",
                     {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT},
                     kNumLockOff,
                     {isUp, isDown, isLeft, isRight}},
        ScancodeCase{"Space", {SDL_SCANCODE_SPACE}, kNumLockOff, {isButton1}},
        ScancodeCase{"Digit1", {SDL_SCANCODE_1}, kNumLockOff, {isButton1}},
        ScancodeCase{
            "Digits2To7",
            {SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7},
            kNumLockOff,
            {isButton2, isButton3, isButton4, isButton5, isButton6, isButton7}},
        ScancodeCase{"F2SetsButton9", {SDL_SCANCODE_F2}, kNumLockOff, {isButton9}},
        ScancodeCase{"KeypadDigitsAreNotTrackKeys",
                     {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_7},
                     kNumLockOn,
                     {}},
        ScancodeCase{"Keypad8NumLockOn", {SDL_SCANCODE_KP_8}, kNumLockOn, {isUp}},
        ScancodeCase{"Keypad8NumLockOff", {SDL_SCANCODE_KP_8}, kNumLockOff, {isUp}},
        ScancodeCase{"Keypad2NumLockOn", {SDL_SCANCODE_KP_2}, kNumLockOn, {isDown}},
        ScancodeCase{"Keypad2NumLockOff", {SDL_SCANCODE_KP_2}, kNumLockOff, {isDown}},
        ScancodeCase{"Keypad4NumLockOn", {SDL_SCANCODE_KP_4}, kNumLockOn, {isLeft}},
        ScancodeCase{"Keypad4NumLockOff", {SDL_SCANCODE_KP_4}, kNumLockOff, {isLeft}},
        ScancodeCase{"Keypad6NumLockOn", {SDL_SCANCODE_KP_6}, kNumLockOn, {isRight}},
        ScancodeCase{"Keypad6NumLockOff", {SDL_SCANCODE_KP_6}, kNumLockOff, {isRight}},
        ScancodeCase{
            "Keypad8AndUpNumLockOffSetUpOnce", {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP}, kNumLockOff, {isUp}},
        ScancodeCase{"ModifiersAndEscapeSetNothing",
                     {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_ESCAPE,
                      SDL_SCANCODE_RETURN},
                     kNumLockOff,
                     {}}),
    [](const testing::TestParamInfo<ScancodeCase>& info) { return info.param.name; });

// One scancode with the code it must give. The table below lists both NumLock settings only for
// the keypad's digits and its period; the other keys are checked with NumLock off.
struct VirtualKeyCase {
  SDL_Scancode scancode;
  bool numLock;
  int vk;
};

// The translation over a standard keyboard, as Windows reports the keys.
TEST(InputSdlKeyboardTable, CoversAStandardKeyboard) {
  // Shift, Ctrl and Alt are expected here as their left and right codes, 0xA0 to 0xA5. The codes
  // without a side are not the result of a single scancode; the next test finds them in the
  // translated array. Both Enter keys give kVkReturn, so the two cannot be told apart after the
  // translation.
  const std::vector<VirtualKeyCase> table = {
      {SDL_SCANCODE_A, false, 0x41},
      {SDL_SCANCODE_Z, false, 0x5A},
      {SDL_SCANCODE_1, false, 0x31},
      {SDL_SCANCODE_9, false, 0x39},
      {SDL_SCANCODE_0, false, 0x30},
      {SDL_SCANCODE_F1, false, 0x70},
      {SDL_SCANCODE_F2, false, 0x71},
      {SDL_SCANCODE_F12, false, 0x7B},
      {SDL_SCANCODE_UP, false, 0x26},
      {SDL_SCANCODE_DOWN, false, 0x28},
      {SDL_SCANCODE_LEFT, false, 0x25},
      {SDL_SCANCODE_RIGHT, false, 0x27},
      {SDL_SCANCODE_SPACE, false, 0x20},
      {SDL_SCANCODE_RETURN, false, kVkReturn},
      {SDL_SCANCODE_ESCAPE, false, kVkEscape},
      {SDL_SCANCODE_TAB, false, 0x09},
      {SDL_SCANCODE_BACKSPACE, false, 0x08},
      {SDL_SCANCODE_LSHIFT, false, 0xA0},
      {SDL_SCANCODE_RSHIFT, false, 0xA1},
      {SDL_SCANCODE_LCTRL, false, 0xA2},
      {SDL_SCANCODE_RCTRL, false, 0xA3},
      {SDL_SCANCODE_LALT, false, 0xA4},
      {SDL_SCANCODE_RALT, false, 0xA5},
      {SDL_SCANCODE_INSERT, false, 0x2D},
      {SDL_SCANCODE_DELETE, false, 0x2E},
      {SDL_SCANCODE_HOME, false, 0x24},
      {SDL_SCANCODE_END, false, 0x23},
      {SDL_SCANCODE_PAGEUP, false, 0x21},
      {SDL_SCANCODE_PAGEDOWN, false, 0x22},
      {SDL_SCANCODE_NUMLOCKCLEAR, false, 0x90},
      {SDL_SCANCODE_KP_ENTER, false, kVkReturn},
      {SDL_SCANCODE_KP_PLUS, false, 0x6B},
      {SDL_SCANCODE_KP_MINUS, false, 0x6D},
      {SDL_SCANCODE_KP_MULTIPLY, false, 0x6A},
      {SDL_SCANCODE_KP_DIVIDE, false, 0x6F},
      // The keypad with NumLock on: VK_NUMPAD0..9 and VK_DECIMAL.
      {SDL_SCANCODE_KP_0, true, 0x60},
      {SDL_SCANCODE_KP_1, true, 0x61},
      {SDL_SCANCODE_KP_2, true, 0x62},
      {SDL_SCANCODE_KP_3, true, 0x63},
      {SDL_SCANCODE_KP_4, true, 0x64},
      {SDL_SCANCODE_KP_5, true, 0x65},
      {SDL_SCANCODE_KP_6, true, 0x66},
      {SDL_SCANCODE_KP_7, true, 0x67},
      {SDL_SCANCODE_KP_8, true, 0x68},
      {SDL_SCANCODE_KP_9, true, 0x69},
      {SDL_SCANCODE_KP_PERIOD, true, 0x6E},
      // And with NumLock off: the navigation codes.
      {SDL_SCANCODE_KP_0, false, 0x2D},
      {SDL_SCANCODE_KP_1, false, 0x23},
      {SDL_SCANCODE_KP_2, false, 0x28},
      {SDL_SCANCODE_KP_3, false, 0x22},
      {SDL_SCANCODE_KP_4, false, 0x25},
      {SDL_SCANCODE_KP_5, false, 0x0C},
      {SDL_SCANCODE_KP_6, false, 0x27},
      {SDL_SCANCODE_KP_7, false, 0x24},
      {SDL_SCANCODE_KP_8, false, 0x26},
      {SDL_SCANCODE_KP_9, false, 0x21},
      {SDL_SCANCODE_KP_PERIOD, false, 0x2E},
  };
  // Goes through the table with EXPECT, so one wrong entry does not hide the ones after it. The
  // message names the key and the NumLock setting, as the codes alone would not tell which row
  // failed.
  for (const VirtualKeyCase& c : table) {
    EXPECT_EQ(VirtualKeyOfScancode(c.scancode, c.numLock), c.vk)
        << SDL_GetScancodeName(c.scancode) << (c.numLock ? " NumLock on" : " NumLock off");
  }
}

// Covers what the array translation adds to the plain scancode lookup: the codes for a modifier on
// either side, and the lock bits, which come from the modifier flags.
TEST(InputSdlKeyboardTable, SetsTheGenericModifiersAndTheLockBits) {
  std::vector<Uint8> sdlState(SDL_NUM_SCANCODES, 0);
  // One modifier from the right, one from the left and no Alt. The generic codes 0x10 and 0x11
  // must then be set from either side, while 0x12 stays clear.
  sdlState[SDL_SCANCODE_RSHIFT] = 1;
  sdlState[SDL_SCANCODE_LCTRL] = 1;
  KeyStateArray keys;
  TranslateKeyboardState(sdlState.data(), static_cast<int>(sdlState.size()),
                         static_cast<SDL_Keymod>(KMOD_NUM | KMOD_CAPS), keys);
  EXPECT_EQ(keys[0x10], 0x80);  // VK_SHIFT
  EXPECT_EQ(keys[0xA1], 0x80);  // VK_RSHIFT
  // The side that is not held stays clear, so the generic code must not spread to both sides.
  EXPECT_EQ(keys[0xA0], 0x00);  // VK_LSHIFT
  EXPECT_EQ(keys[0x11], 0x80);  // VK_CONTROL
  EXPECT_EQ(keys[0x12], 0x00);  // VK_MENU
  // The NumLock scancode is 0 in the array, so this bit can only come from KMOD_NUM. The exact
  // value also shows that the down bit is not set along with it.
  EXPECT_EQ(keys[0x90], 0x01);  // VK_NUMLOCK: on, not held
  EXPECT_EQ(keys[0x14], 0x01);  // VK_CAPITAL
  // Code 0 fills the unused places of a key assignment, as in {0x31, 0x20, 0}, so the translation
  // must not report it as down.
  EXPECT_EQ(keys[0x00], 0x00);
}

// SDL's own keyboard state through the backend: nothing held under the dummy
// video driver, and no window means no focus.
TEST(InputSdlKeyboardBackend, ReadsSdlsKeyboardStateAndItsModifiers) {
  SdlInput backend(nullptr);
  EXPECT_FALSE(backend.HasFocus());
  // Sets SDL's modifier flags without a key event, so NumLock is on while no key is held.
  SDL_SetModState(KMOD_NUM);
  KeyStateArray keys;
  // Filled with ones first, so an entry that the read leaves unwritten shows up as a difference
  // from the expected array.
  keys.fill(0xFF);
  backend.ReadKeyboard(keys);
  KeyStateArray expected{};
  expected[0x90] = 0x01;
  EXPECT_EQ(keys, expected);
  // The modifier state belongs to SDL and outlives the test, so NumLock is put back to off for the
  // tests that run afterwards.
  SDL_SetModState(KMOD_NONE);
}

// A key pressed, as the desktop's and the page's events both give it to the
// window: its code by position and NumLock, Alt on either side, and no
// event for a held key's repeat.
TEST(SdlKeyDown, APressIsOneEventWithItsCodeAndAlt) {
  // One press and the event it must give. Where event is false, key and alt are placeholders and
  // are not compared.
  struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keymod modifiers;  // of the event and of SDL's state
    Uint8 repeat;
    bool event;
    int key;
    bool alt;
  };
  const Case cases[] = {
      {"A", SDL_SCANCODE_A, KMOD_NONE, 0, true, kVkA, false},
      {"left Alt+Enter", SDL_SCANCODE_RETURN, KMOD_LALT, 0, true, kVkReturn, true},
      {"right Alt+Enter", SDL_SCANCODE_RETURN, KMOD_RALT, 0, true, kVkReturn, true},
      {"Enter held: a repeat", SDL_SCANCODE_RETURN, KMOD_NONE, 1, false, 0, false},
      {"keypad 8, NumLock on", SDL_SCANCODE_KP_8, KMOD_NUM, 0, true, kVkNumpad8, false},
      {"keypad 8, NumLock off", SDL_SCANCODE_KP_8, KMOD_NONE, 0, true, kVkUp, false},
  };
  for (const Case& c : cases) {
    // The flags go into SDL's global state here and into the event below, so the two agree as they
    // would for a real press.
    SDL_SetModState(c.modifiers);
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.state = SDL_PRESSED;
    key.repeat = c.repeat;
    key.keysym.scancode = c.scancode;
    key.keysym.mod = static_cast<Uint16>(c.modifiers);
    AppEvent event;
    // Stops the test on a wrong answer, because the fields checked below mean something only when
    // an event was made.
    ASSERT_EQ(KeyDownEvent(key, event), c.event) << c.name;
    if (!c.event) continue;
    EXPECT_EQ(event.kind, AppEvent::Kind::KeyDown) << c.name;
    EXPECT_EQ(event.key, c.key) << c.name;
    EXPECT_EQ(event.alt, c.alt) << c.name;
  }
  SDL_SetModState(KMOD_NONE);
}

}  // namespace
