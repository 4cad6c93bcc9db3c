// The joystick through SDL's virtual joystick, and the dead zone and range
// on the scripted backend.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "intro/key_assigns.h"
#include "platform/components/dxinput.h"
#include "platform/drivers/sdl/sdl_input.h"
#include "tests/support/memory_input.h"

namespace {

// The SDL backend with the intro window taken to be in the foreground.
class FocusedSdlInput : public SdlInput {
 public:
  // Without the focus the backend reports no joystick input, so a test with no window would
  // otherwise see nothing.
  bool HasFocus() override { return true; }
};

constexpr int kHalfTravel = SDL_JOYSTICK_AXIS_MAX;  // 32767
// Integer division cuts towards zero: 49 % gives 16055 and 51 % gives 16711, on either side of the
// dead zone's edge near 16384. The product is computed as int, so it does not overflow Sint16.
constexpr Sint16 PercentOfHalfTravel(int percent) { return static_cast<Sint16>(kHalfTravel * percent / 100); }

class InputSdlJoystick : public testing::Test {
 protected:
  void SetUp() override {
    // The final 0 keeps a value already set in the environment; otherwise the dummy drivers spare
    // the tests a real screen and sound device.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  }
  void TearDown() override {
    // Runs from the highest index down because detaching a device shifts the indices after it.
    for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
      if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  // Attaches a virtual joystick with 3 axes and 32 buttons; returns our own
  // handle on it for setting its axes and buttons.
  SDL_Joystick* Attach() {
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 32, 0);
    EXPECT_GE(index, 0) << SDL_GetError();
    // Attaching yields a device index, while setting axes and buttons needs an open handle. The
    // caller must close that handle; the backend opens the device for itself.
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    EXPECT_NE(joystick, nullptr) << SDL_GetError();
    return joystick;
  }
};

TEST_F(InputSdlJoystick, NoJoystickAttachedReadsNothing) {
  FocusedSdlInput backend;
  JoystickReading reading;
  EXPECT_FALSE(backend.ReadJoystick(0, reading));
  TDXInput input(backend, DXInput1Settings());
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());
}

TEST_F(InputSdlJoystick, AnAxisAt49PercentSetsNoDirectionAndAt51PercentDoes) {
  SDL_Joystick* joystick = Attach();
  FocusedSdlInput backend;
  TDXInput input(backend, DXInput1Settings());

  struct AxisCase {
    int axis;
    int percent;
    std::set<int> states;
  };
  const AxisCase table[] = {
      {0, 49, {}},         {0, 51, {isRight}}, {0, -49, {}}, {0, -51, {isLeft}},
      {1, 49, {}},         {1, 51, {isDown}},  {1, -49, {}}, {1, -51, {isUp}},
      {0, 100, {isRight}}, {1, -100, {isUp}},  {2, 100, {}},  // Z drives no state
  };
  for (const AxisCase& c : table) {
    // A virtual axis keeps its value until it is set again, so without these resets one case would
    // leak into the next.
    SDL_JoystickSetVirtualAxis(joystick, 0, 0);
    SDL_JoystickSetVirtualAxis(joystick, 1, 0);
    SDL_JoystickSetVirtualAxis(joystick, 2, 0);
    SDL_JoystickSetVirtualAxis(joystick, c.axis, PercentOfHalfTravel(c.percent));
    input.UpdateInput();
    EXPECT_EQ(ActiveStates(input), c.states) << "axis " << c.axis << " at " << c.percent << " %";
  }
  SDL_JoystickClose(joystick);
}

TEST_F(InputSdlJoystick, AxesReadZeroInsideTheDeadZoneAndUpTo1000Beyond) {
  SDL_Joystick* joystick = Attach();
  FocusedSdlInput backend;
  TDXInput input(backend, DXInput1Settings());
  SDL_JoystickSetVirtualAxis(joystick, 0, SDL_JOYSTICK_AXIS_MIN);
  SDL_JoystickSetVirtualAxis(joystick, 1, SDL_JOYSTICK_AXIS_MAX);
  // 50 % is 16383, just inside the dead zone, so Z reads 0 and not a small value.
  SDL_JoystickSetVirtualAxis(joystick, 2, PercentOfHalfTravel(50));
  input.UpdateInput();
  EXPECT_EQ(input.Joystick.X, -1000);
  EXPECT_EQ(input.Joystick.Y, 1000);
  EXPECT_EQ(input.Joystick.Z, 0);
  SDL_JoystickSetVirtualAxis(joystick, 0, PercentOfHalfTravel(75));
  input.UpdateInput();
  // The range beyond the dead zone is stretched to the full 1000: 75 % of the travel is halfway
  // from the edge at 50 % to the end, hence about 500. The tolerance covers whole-number rounding.
  EXPECT_NEAR(input.Joystick.X, 500, 1);
  SDL_JoystickClose(joystick);
}

TEST_F(InputSdlJoystick, Buttons1And7SetButtonStates1And7) {
  SDL_Joystick* joystick = Attach();
  FocusedSdlInput backend;
  TDXInput input(backend, DXInput1Settings());
  // SDL counts buttons from 0, so button 0 sets isButton1, 6 sets isButton7 and 31 sets
  // isButton32.
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(joystick, 6, SDL_PRESSED);
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isButton1, isButton7}));
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_RELEASED);
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isButton7}));
  SDL_JoystickSetVirtualButton(joystick, 31, SDL_PRESSED);
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isButton7, isButton32}));
  SDL_JoystickClose(joystick);
}

TEST_F(InputSdlJoystick, AJoystickAttachedAfterStartIsPickedUpAndDroppedWhenUnplugged) {
  FocusedSdlInput backend;
  TDXInput input(backend, DXInput1Settings());
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());

  SDL_Joystick* joystick = Attach();
  SDL_JoystickSetVirtualButton(joystick, 1, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(joystick, 0, PercentOfHalfTravel(-80));
  // The input object was made before the device existed, so UpdateInput has to find it by itself.
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isLeft, isButton2}));

  SDL_JoystickClose(joystick);
  // Our own handle is closed first; the backend still has the device in use, and must drop its
  // button and axis states at the next update.
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0) << SDL_GetError();
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());

  // A second device shows that the backend looks again after a loss, and that nothing of the first
  // one's state remains.
  joystick = Attach();
  SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED);
  input.UpdateInput();
  EXPECT_EQ(ActiveStates(input), (std::set<int>{isButton3}));
  SDL_JoystickClose(joystick);
}

TEST_F(InputSdlJoystick, ReportsNothingWithoutTheFocus) {
  SDL_Joystick* joystick = Attach();
  SdlInput backend(nullptr);  // no intro window: never focused
  TDXInput input(backend, DXInput1Settings());
  SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(joystick, 1, SDL_JOYSTICK_AXIS_MIN);
  input.UpdateInput();
  EXPECT_TRUE(input.States.Empty());
  SDL_JoystickClose(joystick);
}

// The scaling on its own: 50 % dead zone, -1000..+1000.
TEST(InputJoystickScale, DeadZoneAndRange) {
  struct ScaleCase {
    std::int32_t position, min, max;
    std::int32_t scaled;
  };
  // Rows cover an unsigned and a signed range. On 0 to 65535 the centre is about 32767 and the
  // dead zone reaches about 16384 to either side, so 49151 gives 0 and 49153 already gives 1. On
  // the signed range, 24576 lies halfway between 16384 and the end, which gives 500.
  const ScaleCase table[] = {
      {0, 0, 65535, -1000},  {65535, 0, 65535, 1000},        {32767, 0, 65535, 0},
      {49151, 0, 65535, 0},  {49153, 0, 65535, 1},           {16384, 0, 65535, 0},
      {16382, 0, 65535, -1}, {-32768, -32768, 32767, -1000}, {32767, -32768, 32767, 1000},
      {0, -32768, 32767, 0}, {24576, -32768, 32767, 500},
  };
  for (const ScaleCase& c : table) {
    EXPECT_EQ(ScaleAxis(c.position, c.min, c.max, 50, 1000), c.scaled)
        << c.position << " on " << c.min << ".." << c.max;
  }
}

TEST(InputJoystickScripted, JoystickButtonOneActsAsDigitOne) {
  ScriptedInput backend;
  JoystickReading reading;
  reading.buttons = 1u;
  // Must be filled before the input object is made: no UpdateInput follows, so the constructor has
  // to take the first sample. Bit 0 of the buttons stands for isButton1.
  backend.joysticks = {reading};
  TDXInput input(backend, DXInput1Settings());
  EXPECT_TRUE(input.States.Contains(isButton1));
}

}  // namespace
