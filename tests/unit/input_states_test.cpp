// The input component on the scripted backend: held keys against the states
// they set, level not edge, the focus rule and the stored settings.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "intro/key_assigns.h"
#include "platform/components/dxinput.h"
#include "platform/engine/virtual_keys.h"
#include "tests/support/memory_input.h"

namespace {

// Virtual-key codes.
constexpr int Digit(int d) { return 0x30 + d; }

// The codes held during one update and the complete set of states they must give, no more and no
// less.
struct HeldKeysCase {
  std::string name;
  std::vector<int> held;
  std::set<int> states;
};

// Cases print by name (the default would dump their bytes, padding included).
void PrintTo(const HeldKeysCase& c, std::ostream* os) { *os << c.name; }

class InputHeldKeys : public testing::TestWithParam<HeldKeysCase> {};

// Builds the component before any key is held, so the update made during construction sees
// nothing. The keys come in afterwards and need the explicit UpdateInput to be seen.
TEST_P(InputHeldKeys, SetExactlyTheirStates) {
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  for (int key : GetParam().held) backend.Hold({key});
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), GetParam().states);
}

// Several keys may share a state, and a set holds it once: Space and the digit 1 together give
// just isButton1. F2 sets isButton9, and the digit 8 sets nothing, as no key is assigned to
// isButton8. Code 0 is held on purpose in one case: the unused places of the assignments are 0, so
// if it counted as a key, holding it would set nearly every state.
INSTANTIATE_TEST_SUITE_P(
    InputTable, InputHeldKeys,
    testing::Values(
        HeldKeysCase{"Nothing", {}, {}}, HeldKeysCase{"W", {kVkW}, {isUp}},
        HeldKeysCase{"UpArrow", {kVkUp}, {isUp}}, HeldKeysCase{"Keypad8", {kVkNumpad8}, {isUp}},
        HeldKeysCase{"WAndUpSetUpOnce", {kVkW, kVkUp}, {isUp}}, HeldKeysCase{"S", {kVkS}, {isDown}},
        HeldKeysCase{"DownArrow", {kVkDown}, {isDown}}, HeldKeysCase{"Keypad2", {kVkNumpad2}, {isDown}},
        HeldKeysCase{"A", {kVkA}, {isLeft}}, HeldKeysCase{"LeftArrow", {kVkLeft}, {isLeft}},
        HeldKeysCase{"Keypad4", {kVkNumpad4}, {isLeft}}, HeldKeysCase{"D", {kVkD}, {isRight}},
        HeldKeysCase{"RightArrow", {kVkRight}, {isRight}}, HeldKeysCase{"Keypad6", {kVkNumpad6}, {isRight}},
        HeldKeysCase{"UpAndDownSetBoth", {kVkW, kVkDown}, {isUp, isDown}},
        HeldKeysCase{
            "AllFourDirections", {kVkUp, kVkDown, kVkLeft, kVkRight}, {isUp, isDown, isLeft, isRight}},
        HeldKeysCase{"Digit1", {Digit(1)}, {isButton1}}, HeldKeysCase{"Space", {kVkSpace}, {isButton1}},
        HeldKeysCase{"SpaceAndDigit1", {kVkSpace, Digit(1)}, {isButton1}},
        HeldKeysCase{"Digit2", {Digit(2)}, {isButton2}}, HeldKeysCase{"Digit3", {Digit(3)}, {isButton3}},
        HeldKeysCase{"Digit4", {Digit(4)}, {isButton4}}, HeldKeysCase{"Digit5", {Digit(5)}, {isButton5}},
        HeldKeysCase{"Digit6", {Digit(6)}, {isButton6}}, HeldKeysCase{"Digit7", {Digit(7)}, {isButton7}},
        HeldKeysCase{"F2SetsButton9", {kVkF2}, {isButton9}},
        HeldKeysCase{"UnboundKeys",
                     {Digit(8), Digit(9), Digit(0), kVkF1, kVkF3, kVkNumpad1, kVkEscape, kVkReturn},
                     {}},
        HeldKeysCase{"CodeZeroIsNeverDown", {0}, {}},
        HeldKeysCase{
            "DirectionsAndButtonsTogether", {kVkA, Digit(3), kVkSpace}, {isLeft, isButton1, isButton3}}),
    [](const testing::TestParamInfo<HeldKeysCase>& info) { return info.param.name; });

// A state follows the level of the key and is not a one-time signal: it is still there at the
// second and third update without a new press. The release, too, takes effect only through an
// update.
TEST(InputStates, AHeldKeyStaysSetUntilTheFirstUpdateAfterItsRelease) {
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  backend.Hold({kVkW});
  for (int update = 0; update < 3; ++update) {
    input.UpdateInput();
    EXPECT_TRUE(input.States.Contains(isUp)) << update;
  }
  backend.Release({kVkW});
  input.UpdateInput();
  EXPECT_FALSE(input.States.Contains(isUp));
}

// The keyboard is sampled at each update and presses are not queued. A press and release that both
// fall between two samples leave no trace.
TEST(InputStates, AKeyPressedAndReleasedBetweenTwoUpdatesIsNeverSeen) {
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  input.UpdateInput();
  backend.Hold({Digit(3)});
  backend.Release({Digit(3)});
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());
}

// Keys and joystick are both in use, so the loss of focus has to clear what came from either
// device and not just the keyboard's part.
TEST(InputStates, LosingTheFocusClearsEveryStateAtTheNextUpdate) {
  ScriptedInput backend;
  JoystickReading pushed;
  // The first axis pushed all the way to its positive end, which gives isRight.
  pushed.axes = {32767, 0, 0};
  // Bits 0 and 2, which are the buttons 1 and 3, since bit n stands for button n + 1.
  pushed.buttons = 0b101;
  backend.joysticks = {pushed};
  TDXInput input(backend, DXInput1Settings());
  backend.Hold({kVkW, kVkSpace, kVkF2});
  input.UpdateInput();
  // W gives isUp, the axis isRight, F2 isButton9 and bit 2 isButton3. isButton1 comes twice, from
  // Space and from bit 0, and is in the set once.
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isUp, isRight, isButton1, isButton3, isButton9}));

  backend.focus = false;
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isUp, isRight, isButton1, isButton3, isButton9}))
      << "only an update changes the set";
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());
  EXPECT_EQ(input.Keyboard.Keys, KeyStateArray{}) << "the keyboard reports no key either";
  // A second update in the background must not bring the states back, although the backend still
  // holds the keys.
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());

  // The backend never released the keys, so one update after the focus returns is enough to
  // restore the same set without a new press.
  backend.focus = true;
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isUp, isRight, isButton1, isButton3, isButton9}));
}

// ActiveOnly is what ties the states to the focus. It is on in the stored settings, so it has to
// be switched off here before the update in the background.
TEST(InputStates, WithoutActiveOnlyTheBackgroundStillReports) {
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  input.ActiveOnly = false;
  backend.focus = false;
  backend.Hold({kVkS});
  input.UpdateInput();
  EXPECT_TRUE(input.States.Contains(isDown));
}

// The key is held before the component exists and its state is there without a call to
// UpdateInput. The read count shows that this took exactly one look at the keyboard.
TEST(InputStates, OneUpdateRunsWhenTheComponentIsLoaded) {
  ScriptedInput backend;
  backend.Hold({Digit(5)});
  TDXInput input(backend, DXInput1Settings());
  EXPECT_EQ(backend.keyboardReads, 1);
  EXPECT_TRUE(input.States.Contains(isButton5));
}

// BindInputStates decides only whether a device's states are joined into the component's set. The
// device goes on reading and keeping its own.
TEST(InputStates, AnUnboundDeviceContributesNothing) {
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  backend.Hold({kVkW});
  input.Keyboard.BindInputStates = false;
  input.UpdateInput();
  EXPECT_TRUE(input.Keyboard.States.Contains(isUp)) << "the device still keeps its own states";
  EXPECT_TRUE(input.States.Empty());
}

// The two devices add to one set: the key supplies the direction and the joystick the button, and
// neither replaces the other.
TEST(InputStates, KeyboardAndJoystickStatesAreJoined) {
  ScriptedInput backend;
  JoystickReading reading;
  reading.buttons = 1u << 6;  // button 7
  backend.joysticks = {reading};
  TDXInput input(backend, DXInput1Settings());
  backend.Hold({kVkA});
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isLeft, isButton7}));
}

// The four directions are states 0 to 3, so button n is state n + 3. State 35 then lies in byte 35
// / 8 = 4 at bit 35 % 8 = 3, which is 0x08.
TEST(InputStates, TheStateSetHoldsStateKInBitKMod8OfByteKDiv8) {
  TDXInputStates set;
  set.Include(isButton5);   // state 8: byte 1, bit 0
  set.Include(isButton32);  // state 35: byte 4, bit 3
  // The 36 states, 0 to 35, need 36 bits, which round up to 5 bytes.
  static_assert(sizeof(TDXInputStates) == 5);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&set);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1], 0x01);
  EXPECT_EQ(bytes[4], 0x08);
}

// The device settings as the window's set-up stores them.
TEST(InputSettings, AreTheStoredOnes) {
  // The values are read from the component after construction, so the test covers both the stored
  // settings and their way into the fields.
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  EXPECT_TRUE(input.ActiveOnly);
  EXPECT_TRUE(input.Inert.UseDirectInput);
  EXPECT_TRUE(input.Keyboard.Enabled);
  EXPECT_TRUE(input.Keyboard.BindInputStates);
  EXPECT_FALSE(input.Inert.KeyboardForceFeedback);
  EXPECT_TRUE(input.Joystick.Enabled);
  EXPECT_TRUE(input.Joystick.BindInputStates);
  EXPECT_FALSE(input.Inert.JoystickForceFeedback);
  EXPECT_TRUE(input.Inert.JoystickAutoCenter);
  EXPECT_EQ(input.Joystick.ID, 0);
  EXPECT_EQ(input.Joystick.DeadZone, (std::array<int, 3>{50, 50, 50}));
  EXPECT_EQ(input.Joystick.Range, (std::array<int, 3>{1000, 1000, 1000}));
  EXPECT_FALSE(input.Inert.MouseEnabled);
  EXPECT_FALSE(input.Inert.MouseBindInputStates);
  EXPECT_FALSE(input.Inert.MouseForceFeedback);
}

// Keyboard.Assigns is the decoded stored block, and that block holds the
// keys the read-me lists, written here by their codes.
TEST(InputKeyAssigns, TheStoredBlockHoldsTheListedKeys) {
  // Rows start as zeros, so the states not listed below are expected to have no key at all. A row
  // has room for three codes, and 0 marks an unused place.
  TKeyAssignList expected{};
  expected[isUp] = {0x57, 0x26, 0x68};
  expected[isDown] = {0x53, 0x28, 0x62};
  expected[isLeft] = {0x41, 0x25, 0x64};
  expected[isRight] = {0x44, 0x27, 0x66};
  expected[isButton1] = {0x31, 0x20, 0};
  // For d = 2 this fills the row of isButton2 with 0x32, for d = 7 that of isButton7 with 0x37.
  // The row of isButton8 stays empty.
  for (int d = 2; d <= 7; ++d) expected[isButton1 + d - 1] = {Digit(d), 0, 0};
  expected[isButton9] = {0x71, 0, 0};
  EXPECT_EQ(DecodeKeyAssigns(StoredKeyAssigns()), expected);

  // Checks the same list once more on the component, which must hold the decoded assignments after
  // construction.
  ScriptedInput backend;
  TDXInput input(backend, DXInput1Settings());
  EXPECT_EQ(input.Keyboard.Assigns, expected);
}

// A row is three codes of 4 bytes, 12 in all, so the second key of row 1 begins at byte 12 + 4 =
// 16. Its bytes 0x34 and 0x12 read as 0x1234 with the low byte first. The last code must come out
// as -1 and not as a large positive number.
TEST(InputKeyAssigns, DecodeReadsLittleEndianSigned32BitCodesRowByRow) {
  std::array<std::uint8_t, kKeyAssignsBlockSize> block{};
  block[0] = 0x57;                                   // row 0, first key
  block[4 * 4 + 0] = 0x34, block[4 * 4 + 1] = 0x12;  // row 1, second key: 0x1234
  block[kKeyAssignsBlockSize - 4] = 0xFF, block[kKeyAssignsBlockSize - 3] = 0xFF;
  block[kKeyAssignsBlockSize - 2] = 0xFF, block[kKeyAssignsBlockSize - 1] = 0xFF;  // last code: -1
  const TKeyAssignList assigns = DecodeKeyAssigns(block);
  EXPECT_EQ(assigns[0], (TKeyAssign{0x57, 0, 0}));
  EXPECT_EQ(assigns[1], (TKeyAssign{0, 0x1234, 0}));
  EXPECT_EQ(assigns[35], (TKeyAssign{0, 0, -1}));
}

// The codes 256 and -1 are 32-bit values that no key can have. Cut to one byte they would become
// 0x00 and 0xFF.
TEST(InputKeyAssigns, ACustomBlockDrivesTheStatesAndOutOfRangeCodesAreNeverDown) {
  std::array<std::uint8_t, kKeyAssignsBlockSize> block{};
  block[0] = 0x00, block[1] = 0x01;                                        // up: 256, outside 1..255
  block[12] = 0xFF, block[13] = 0xFF, block[14] = 0xFF, block[15] = 0xFF;  // down: -1
  block[24] = 0x42;                                                        // left: B
  ScriptedInput backend;
  TDXInput input(backend, {block, 50, 1000});
  // Holds B together with exactly the two codes that 256 and -1 would turn into if they were cut
  // to a byte. Such a cut would show as isUp or isDown in the set.
  backend.Hold({0x42, 0xFF, 0x00});
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isLeft}));
}

}  // namespace
