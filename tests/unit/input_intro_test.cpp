// DXInput1 in the intro window: loaded with the window, refreshed in every
// frame's tail, empty while the window is in the background.
#include <gtest/gtest.h>

#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"

namespace {

// Checks that the window loads its key table and that each completed frame turns the backend's
// keys into DXInput1.States. Holding or releasing a key changes only the backend, so a test must
// run a frame before it looks at the states.
TEST(InputIntroWindow, HasTheStoredKeyTableAndSettings) {
  IntroHarness h;
  TMainForm& form = h.Start();
  EXPECT_EQ(form.DXInput1.Keyboard.Assigns[isButton1], (TKeyAssign{0x31, 0x20, 0}));
  EXPECT_TRUE(form.DXInput1.ActiveOnly);
  EXPECT_EQ(form.DXInput1.Joystick.ID, 0);
}

TEST(InputIntroWindow, EveryFrameSamplesTheHeldKeys) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.input.Hold({kVkDigit3, kVkUp});
  h.Frames(1);
  EXPECT_TRUE(form.DXInput1.States.Contains(isButton3));
  EXPECT_TRUE(form.DXInput1.States.Contains(isUp));
  h.input.Release({kVkDigit3});
  h.Frames(1);
  EXPECT_FALSE(form.DXInput1.States.Contains(isButton3));
  EXPECT_TRUE(form.DXInput1.States.Contains(isUp));
}

TEST(InputIntroWindow, LosingTheFocusClearsEveryStateAtTheNextFrame) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.input.Hold({kVkSpace, kVkUp});
  h.Frames(1);
  EXPECT_TRUE(form.DXInput1.States.Contains(isButton1));
  h.input.focus = false;
  h.Frames(1);
  EXPECT_TRUE(form.DXInput1.States.Empty());
  // The keys were held all along, so regaining the focus brings their states back at the next
  // frame without a new key press.
  h.input.focus = true;
  h.Frames(1);
  EXPECT_TRUE(form.DXInput1.States.Contains(isButton1));
  EXPECT_TRUE(form.DXInput1.States.Contains(isUp));
}

TEST(InputIntroWindow, AFrameSkippedBecauseTheSurfaceIsNotReadyDoesNotUpdate) {
  IntroHarness h;
  TMainForm& form = h.Start();
  const int reads = h.input.keyboardReads;
  h.draw.lost = true;
  // With the surface lost and not restorable, the frame ends before its input step, so the
  // backend's read count must not move.
  h.draw.restorable = false;
  h.Frames(1);
  EXPECT_EQ(h.input.keyboardReads, reads);
  EXPECT_TRUE(form.DXInput1.States.Empty());
}

}  // namespace
