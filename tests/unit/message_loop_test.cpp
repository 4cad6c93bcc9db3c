// The message loop: events first, frames when idle, ticks on real time.
#include "intro/message_loop.h"

#include <gtest/gtest.h>

#include "platform/engine/virtual_keys.h"
#include "tests/support/intro_harness.h"

namespace {

struct LoopFixture {
  IntroHarness h;
  ManualEvents events;
  std::unique_ptr<MessageLoop> loop;

  explicit LoopFixture(std::uint64_t createdMs = 0, std::uint64_t startMs = 0) {
    events.now = createdMs;
    h.Create();
    events.now = startMs;
    loop = std::make_unique<MessageLoop>(h.App(), *h.form, events, createdMs);
  }
  // Shows the window, then turns until the application terminates.
  void Run() {
    loop->Start();
    while (loop->Turn() != MessageLoop::Turned::Ended) {
    }
  }
};

TEST(MessageLoop, TicksFollowRealTimeAndNoneIsLostWhileTheLoopIsHeld) {
  LoopFixture f;
  f.h.form->Show();
  f.events.now = 999;
  f.loop->Turn();
  EXPECT_EQ(f.h.form->SceneSeconds, 0);
  f.events.now = 1000;
  f.loop->Turn();
  EXPECT_EQ(f.h.form->SceneSeconds, 1);
  // A modal box held the loop for 13.5 seconds: every tick follows, each on its own.
  f.events.now = 14500;
  f.loop->Turn();
  EXPECT_EQ(f.h.form->SceneSeconds, 14);
  EXPECT_EQ(CurrentScene, kSceneCaption);
}

TEST(MessageLoop, TicksDuringTheWindowsCreationAreWipedWithTheSetUp) {
  LoopFixture f(/*created*/ 0, /*loop starts*/ 2600);
  f.h.form->Show();
  f.loop->Turn();
  EXPECT_EQ(f.h.form->SceneSeconds, 0);
  f.events.now = 3000;  // the clock keeps its phase from the window's creation
  f.loop->Turn();
  EXPECT_EQ(f.h.form->SceneSeconds, 1);
}

TEST(MessageLoop, EventsComeBeforeFrames) {
  LoopFixture f;
  f.h.form->Show();
  f.events.queue.push_back({AppEvent::Kind::Deactivate});
  f.loop->Turn();
  EXPECT_EQ(f.h.window.caption, std::string(kApplicationTitle) + kPauseSuffix);
  EXPECT_EQ(f.h.draw.presents, 0);
  f.loop->Turn();
  EXPECT_EQ(f.h.draw.presents, 1);  // inactive, the intro goes on
  f.events.queue.push_back({AppEvent::Kind::Activate});
  f.loop->Turn();
  EXPECT_EQ(f.h.window.caption, kApplicationTitle);
}

TEST(MessageLoop, EscapeAndTheCloseBoxEndTheProgram) {
  for (AppEvent event :
       {AppEvent{AppEvent::Kind::KeyDown, kVkEscape, false}, AppEvent{AppEvent::Kind::Close}}) {
    LoopFixture f;
    f.events.queue.push_back(event);
    f.Run();  // returns once the application terminates
    EXPECT_TRUE(f.h.App().Terminated());
  }
}

TEST(MessageLoop, AnExceptionInATickOrFrameIsShownAndTheLoopGoesOn) {
  LoopFixture f;
  f.h.form->Show();
  int ticks = 0;
  f.h.form->Timer1.OnTimer = [&] {
    if (++ticks == 1) throw std::runtime_error("Tick failed");
  };
  f.events.now = 2000;
  f.loop->Turn();
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(f.h.boxes.boxes.size(), 1u);
  EXPECT_EQ(f.h.boxes.boxes[0], (OffscreenMessageBoxes::Box{kApplicationTitle, "Tick failed."}));
  f.h.form->DXTimer.OnTimer = [](std::int32_t) { throw std::runtime_error("No frame."); };
  f.loop->Turn();
  ASSERT_EQ(f.h.boxes.boxes.size(), 2u);
  EXPECT_EQ(f.h.boxes.boxes[1].text, "No frame.");  // ends in ".": nothing appended
}

TEST(MessageLoop, AFailedSetUpIsShownAndTheLoopSleepsUntilTheNextTick) {
  LoopFixture f;
  f.h.draw.failOpen = true;
  f.events.queue.push_back({AppEvent::Kind::Deactivate});  // something to do before ending
  f.h.form->Timer1.OnTimer = [&] {
    if (f.h.form->SceneSeconds++ == 2) f.h.App().Terminate();
  };
  f.Run();
  ASSERT_FALSE(f.h.boxes.boxes.empty());
  // ")" sorts before ".", so no full stop is appended.
  EXPECT_EQ(f.h.boxes.boxes[0].text, "Display mode cannot be changed (320x240 16bit)");
  EXPECT_FALSE(f.h.form->DXTimer.Enabled);
  EXPECT_EQ(f.h.draw.presents, 0);
  // The clock moved only by sleeping, a second or less at a time.
  EXPECT_EQ(f.events.now, 3000u);
}

TEST(ExceptionBox, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
  struct Case {
    const char* message;
    const char* text;
  };
  const Case cases[] = {{"Oops", "Oops."}, {"Done.", "Done."}, {"Sure!", "Sure!"}, {"x)", "x)"},
                        {"x/", "x/."},     {"", ""},           {"1", "1."}};
  for (const Case& c : cases) EXPECT_EQ(ExceptionBoxText(c.message), c.text) << c.message;
}

TEST(ProgramEntry, CancelEndsQuietlyBeforeAnyMusicOrWindow) {
  IntroHarness h;
  h.setup.result = mrCancel;
  ManualEvents events;
  EXPECT_EQ(RunProgram(h.Drivers(events)), 0);
  EXPECT_EQ(h.setup.shown, 1);
  EXPECT_FALSE(h.window.shown);
  EXPECT_FALSE(h.draw.open);
  EXPECT_TRUE(h.boxes.boxes.empty());
}

}  // namespace

// The timers' settings act: the frame timer's interval spaces frames, its
// ActiveOnly stops them in the background, and the periodic timer follows
// its own interval. The window itself sets 0, false and 1000.
TEST(MessageLoop, TimerSettingsAct) {
  struct Case {
    const char* name;
    int frameInterval;
    bool activeOnly;
    bool deactivated;
    int tickInterval;
    int presentsAfter100Ms;
    int ticksAfter2000Ms;
  };
  const Case cases[] = {
      {"the window's own settings", 0, false, false, 1000, 11, 2},
      {"frames at most every 25 ms", 25, false, false, 1000, 3, 2},
      {"active only, in the background", 0, true, true, 1000, 0, 2},
      {"active only, in the foreground", 0, true, false, 1000, 11, 2},
      {"ticks every 500 ms", 0, false, false, 500, 11, 4},
  };
  for (const Case& c : cases) {
    LoopFixture f;
    f.h.form->DXTimer.Interval = c.frameInterval;
    f.h.form->DXTimer.ActiveOnly = c.activeOnly;
    f.h.form->Timer1.Interval = c.tickInterval;
    f.h.form->Show();
    if (c.deactivated) {
      f.events.queue.push_back({AppEvent::Kind::Deactivate});
      f.loop->Turn();
    }
    // One turn every 10 ms of the clock.
    for (int ms = 0; ms <= 100; ms += 10) {
      f.events.now = static_cast<std::uint64_t>(ms);
      f.loop->Turn();
    }
    EXPECT_EQ(f.h.draw.presents, c.presentsAfter100Ms) << c.name;
    f.events.now = 2000;
    f.loop->Turn();
    EXPECT_EQ(f.h.form->SceneSeconds, c.ticksAfter2000Ms) << c.name;
  }
}
