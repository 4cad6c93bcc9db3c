// The intro window as a window: centring, the full-screen mode rule, the
// switch with Alt+Enter and its failure path, the pause mark, ESC.
#include <gtest/gtest.h>

#include "platform/engine/display_mode.h"
#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"

namespace {

constexpr int kF = 0x46;  // a key that is not Enter

// The halves of screen and window are rounded separately, a tie going to the even neighbour, and
// then subtracted. Rounding the difference once would give other origins: (1024 - 327) / 2 is
// 348.5, a tie of its own.
TEST(Centring, RoundsEachHalfOnItsOwnWithTiesToEven) {
  struct Case {
    int screen, window, origin;
  };
  // The last case has a window wider than the screen. Its origin is 320 - 500 = -180 and is not
  // held at zero.
  const Case cases[] = {
      {1024, 327, 348},  // 512 - R(163.5) = 512 - 164
      {1024, 325, 350},  // 512 - R(162.5) = 512 - 162
      {1024, 326, 349},  // 512 - 163
      {768, 265, 252},   // 384 - R(132.5) = 384 - 132
      {1025, 320, 352},  // R(512.5) = 512
      {1027, 320, 354},  // R(513.5) = 514
      {800, 800, 0},    {640, 1000, -180},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredOrigin(c.screen, c.window), c.origin) << c.screen << " " << c.window;
}

TEST(Centring, OnADisplayWithAnOriginAddsTheOriginToTheRuleOnItsOwnSize) {
  struct Case {
    const char* name;
    ScreenArea area;
    int width, height;
    ScreenPoint origin;
  };
  // The area's origin is added whole and takes no part in the rounding. For the area below, x is
  // R(512.5) - R(162.5) = 512 - 162 = 350 and y is 768 + R(383.5) - 132 = 768 + 384 - 132 = 1020.
  const Case cases[] = {
      {"at (0, 0)", {0, 0, 1024, 768}, 326, 265, {349, 252}},
      {"primary on the right", {1024, 0, 1024, 768}, 326, 265, {1024 + 349, 252}},
      {"primary on the left of (0, 0)", {-1280, 0, 1280, 1024}, 327, 265, {-1280 + 640 - 164, 512 - 132}},
      {"below, odd size", {0, 768, 1025, 767}, 325, 264, {512 - 162, 768 + 384 - 132}},
      {"work area under a top panel", {1024, 24, 1024, 744}, 326, 265, {1024 + 349, 24 + 372 - 132}},
  };
  for (const Case& c : cases) EXPECT_EQ(CentredOn(c.area, c.width, c.height), c.origin) << c.name;
}

TEST(Centring, TheIntroWindowStandsCentredOnItsWorkAreaWhenFirstShown) {
  IntroHarness h;
  // Set before Start, because the window is placed while starting up. The panel takes 24 rows, so
  // the vertical centre comes from the remaining 744 and not from the whole screen.
  h.window.workArea = {1024, 24, 1024, 744};
  h.Start();
  // The placement is taken at the moment of showing, so a window that appeared elsewhere and was
  // moved afterwards would fail.
  ASSERT_TRUE(h.window.placementAtShow);
  EXPECT_EQ(h.window.placementAtShow->left, 1024 + 512 - 163);
  EXPECT_EQ(h.window.placementAtShow->top, 24 + 372 - 132);
}

TEST(StartUp, WhileTheSetupDialogShowsNoSoundDeviceIsOpen) {
  IntroHarness h;
  // Starts as true so that the test also fails if the dialog callback never runs.
  bool openWhileShown = true;
  h.setup.whileShown = [&] { openWhileShown = h.audio.IsOpen(); };
  h.Start();
  EXPECT_FALSE(openWhileShown);
}

TEST(DisplayModeRule, PrefersTheExactModeThenTheSmallest4To3ThenAnyLargeEnough) {
  const DisplayMode wanted{320, 240, 16};
  struct Case {
    const char* name;
    std::vector<DisplayMode> offered;
    std::optional<DisplayMode> chosen;
  };
  // Depth must match exactly, which is why 640 x 480 in 32 bits loses to 1280 x 720 in 16. Among
  // larger 4:3 modes the smallest wins whatever the order: 640 x 480 is listed after 800 x 600. A
  // mode of 320 x 200 is 40 rows short and never qualifies.
  const Case cases[] = {
      {"exact", {{640, 480, 16}, {320, 240, 32}, {320, 240, 16}}, DisplayMode{320, 240, 16}},
      {"larger 4:3", {{800, 600, 16}, {640, 480, 16}, {1280, 720, 16}}, DisplayMode{640, 480, 16}},
      {"only 16:9", {{1920, 1080, 16}, {1280, 720, 16}, {640, 480, 32}}, DisplayMode{1280, 720, 16}},
      {"too small or other depths", {{320, 200, 16}, {640, 480, 32}, {320, 240, 8}}, std::nullopt},
      {"none", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseDisplayMode(c.offered, wanted), c.chosen) << c.name;
}

TEST(FullScreenSwitch, AltEnterTwiceGivesThePlacementBackWithASizeableBorder) {
  IntroHarness h;
  TMainForm& form = h.Start();
  // A placement away from the centre, so that getting it back cannot be mistaken for centring the
  // window again.
  h.window.placement = {200, 150, 326, 265};
  form.FormKeyDown(kVkReturn, true);
  EXPECT_TRUE(form.DXDraw.doFullScreen);
  EXPECT_TRUE(h.draw.fullScreen);
  EXPECT_EQ(h.window.border, BorderStyle::None);
  EXPECT_FALSE(h.window.cursorVisible);
  // Full screen runs in 16 bits and the window in 32, so each switch also changes the format of
  // the back buffer.
  EXPECT_EQ(form.DXDraw.BackBuffer()->format, PixelFormat::RGB565);
  EXPECT_TRUE(form.DXTimer.Enabled);
  // Overwrites the current placement, so the old one can only come back from what the form saved
  // before the switch.
  h.window.placement = {0, 0, 1024, 768};  // what full screen did to it
  form.FormKeyDown(kVkReturn, true);
  EXPECT_FALSE(form.DXDraw.doFullScreen);
  EXPECT_EQ(h.window.placement, (WindowPlacement{200, 150, 326, 265}));
  EXPECT_EQ(h.window.border, BorderStyle::Sizeable);
  EXPECT_TRUE(h.window.cursorVisible);
  EXPECT_EQ(form.DXDraw.BackBuffer()->format, PixelFormat::XRGB8888);
  EXPECT_TRUE(form.DXTimer.Enabled);
  h.Frames(3);
  EXPECT_EQ(h.draw.presents, 3);
}

TEST(FullScreenSwitch, OnlyEnterWithAltSwitches) {
  IntroHarness h;
  TMainForm& form = h.Start();
  // Each call meets one half of the condition: Enter without Alt, then Alt with another key.
  form.FormKeyDown(kVkReturn, false);
  form.FormKeyDown(kF, true);
  EXPECT_FALSE(form.DXDraw.doFullScreen);
  EXPECT_FALSE(h.draw.fullScreen);
}

TEST(FullScreenSwitch, AFailedSwitchStopsFramesAndTheNextGoesBackToAWindow) {
  IntroHarness h;
  TMainForm& form = h.Start();
  h.window.placement = {200, 150, 326, 265};
  // The switch asks for 16 bits, so a list with only a 32-bit mode leaves it nothing to choose.
  h.draw.modes = {{640, 480, 32}};  // no 16-bit mode at all
  // Caught by hand because the message is checked too. If nothing is thrown, FAIL ends the test.
  try {
    form.FormKeyDown(kVkReturn, true);
    FAIL() << "the switch must fail";
  } catch (const EDirectDrawError& e) {
    EXPECT_STREQ(e.what(), "Display mode cannot be changed (320x240 16bit)");
  }
  // The failed switch is not rolled back: the form still counts as full screen and has no border,
  // but the timer is off and there is no surface. Since doFullScreen stays true, the next
  // Alt+Enter takes the way back to the window.
  EXPECT_FALSE(form.DXTimer.Enabled);
  EXPECT_FALSE(form.DXDraw.Initialized());
  EXPECT_TRUE(form.DXDraw.doFullScreen);
  EXPECT_EQ(h.window.border, BorderStyle::None);
  // The saved placement must survive the failure, as the return to the window below depends on it.
  EXPECT_TRUE(form.PlacementSaved());
  // Called directly, since the disabled timer would not deliver a frame.
  form.DXTimerTimer(16);  // a frame that slips through draws and shows nothing
  EXPECT_EQ(h.draw.presents, 0);
  form.FormKeyDown(kVkReturn, true);
  EXPECT_FALSE(form.DXDraw.doFullScreen);
  EXPECT_EQ(h.window.placement, (WindowPlacement{200, 150, 326, 265}));
  EXPECT_TRUE(form.DXTimer.Enabled);
}

TEST(FullScreenSwitch, ALargerModeGetsALargerBackBufferDrawnAtTheUsualPlaces) {
  IntroHarness h;
  TMainForm& form = h.Start();
  // Neither mode is 320 x 240, so the smaller of the two 4:3 modes is taken and the surface gets
  // its full size.
  h.draw.modes = {{800, 600, 16}, {640, 480, 16}};
  form.FormKeyDown(kVkReturn, true);
  EXPECT_EQ(form.DXDraw.SurfaceWidth(), 640);
  EXPECT_EQ(form.DXDraw.SurfaceHeight(), 480);
  h.Frames(1);
  EXPECT_EQ(h.draw.lastFrame.View().width, 640);
}

TEST(IntroWindow, CaptionCarriesThePauseMarkWhileAnotherApplicationIsActive) {
  IntroHarness h;
  // Only created, not started, so the handlers have to cope without a drawing surface.
  TMainForm& form = h.Create();  // also before the surface exists
  EXPECT_EQ(h.window.caption, kApplicationTitle);
  form.DXTimer.OnDeactivate();
  EXPECT_EQ(h.window.caption, std::string(kApplicationTitle) + kPauseSuffix);
  form.DXTimer.OnActivate();
  EXPECT_EQ(h.window.caption, kApplicationTitle);
}

TEST(IntroWindow, IsCentredWhenShownAndEscapeEndsTheProgram) {
  IntroHarness h;
  // The position (3, 4) must be replaced and the size kept. On a 1024 x 768 screen the left edge
  // is 512 - R(163.5) = 512 - 164 = 348.
  h.window.placement = {3, 4, 327, 266};
  TMainForm& form = h.Start();
  EXPECT_TRUE(h.window.shown);
  EXPECT_EQ(h.window.placement.left, 348);
  EXPECT_EQ(h.window.placement.top, 384 - 133);
  form.FormKeyDown(kVkEscape, false);
  EXPECT_TRUE(h.App().Terminated());
}

}  // namespace
