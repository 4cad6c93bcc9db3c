// Frame pacing on a simulated display: how many refreshes a frame spans,
// the intervals between presents with and without vsync, and the page's
// animation frames, whose rate is read from their spacing.
#include "platform/engine/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RefreshesPerFrame, KeepsTheFrameRateAt85HzOrBelow) {
  struct Case {
    int hz, refreshes;
  };
  const Case cases[] = {{0, 1},   {50, 1},  {60, 1},  {75, 1},  {85, 1},  {86, 2},  {100, 2},
                        {120, 2}, {144, 2}, {165, 2}, {170, 2}, {171, 3}, {240, 3}, {360, 5}};
  for (const Case& c : cases) EXPECT_EQ(RefreshesPerFrame(c.hz), c.refreshes) << c.hz << " Hz";
}

// A browser's animation frames, in runs of steady spacing: the rate read
// from them, and how many of the next twelve run a frame. (Fifteen and
// twelve callbacks are 26 intervals: too few to tell the rate.)
TEST(RefreshCallbackPacer, ReadsTheRateFromTheCallbacksAndRunsEveryKthFrame) {
  struct Run {
    int callbacks;
    double spacingMs;
  };
  struct Case {
    const char* name;
    std::vector<Run> runs;
    int hz;          // read after the runs
    int framesIn12;  // of the next twelve callbacks at the last spacing
  };
  const Case cases[] = {
      {"60 Hz", {{40, 1000.0 / 60}}, 60, 12},
      {"75 Hz", {{40, 1000.0 / 75}}, 75, 12},
      {"144 Hz: every second", {{40, 1000.0 / 144}}, 144, 6},
      {"240 Hz: every third", {{40, 1000.0 / 240}}, 240, 4},
      {"60 Hz and a late frame just now", {{40, 1000.0 / 60}, {1, 50.0}, {1, 1000.0 / 60}}, 60, 12},
      {"144 Hz and a few late frames", {{20, 1000.0 / 144}, {3, 40.0}, {20, 1000.0 / 144}}, 144, 6},
      {"too few callbacks yet: every one runs a frame", {{15, 1000.0 / 144}}, 0, 12},
      {"moved from 60 Hz to 144 Hz", {{40, 1000.0 / 60}, {40, 1000.0 / 144}}, 144, 6},
  };
  for (const Case& c : cases) {
    RefreshCallbackPacer pacer;
    double now = 5000;  // ms since the page opened
    double spacing = 0;
    for (const Run& run : c.runs) {
      for (int i = 0; i < run.callbacks; ++i) {
        now += run.spacingMs;
        pacer.Refresh(now);
        pacer.FrameDue();
      }
      spacing = run.spacingMs;
    }
    EXPECT_EQ(pacer.Hz(), c.hz) << c.name;
    int frames = 0;
    for (int i = 0; i < 12; ++i) {
      now += spacing;
      pacer.Refresh(now);
      frames += pacer.FrameDue() ? 1 : 0;
    }
    EXPECT_EQ(frames, c.framesIn12) << c.name;
  }
}

// A display refreshing every `refresh` ns from time 0; a present with vsync
// returns at the next refresh, one without at once. A frame's drawing takes
// `work` ns, and `jitter` ns more on every other frame.
class SimulatedDisplay : public PaceClock {
 public:
  std::int64_t now = 1'000'000;  // not on a refresh
  std::vector<std::int64_t> presents;
  int sleeps = 0;
  std::int64_t oversleepOnce = 0;    // the next sleep wakes this much late
  std::int64_t slowPresentOnce = 0;  // the next present takes this long

  std::int64_t NowNs() override { return now; }
  void SleepUntilNs(std::int64_t ns) override {
    if (presents.size() > 2) ++sleeps;  // after the start
    if (ns > now) now = ns;
    now += oversleepOnce;
    oversleepOnce = 0;
  }
  void Run(FramePacer& pacer, int hz, bool vsync, int frames, std::int64_t work, std::int64_t jitter = 0) {
    const std::int64_t refresh = 1'000'000'000 / (hz > 0 ? hz : FramePacer::kFallbackRefreshHz);
    for (int i = 0; i < frames; ++i) {
      now += work + (i % 2) * jitter;
      pacer.WaitToPresent(hz);
      const std::int64_t start = now;
      if (vsync) now = (now / refresh + 1) * refresh;
      now += slowPresentOnce;
      slowPresentOnce = 0;
      presents.push_back(now);
      pacer.Presented(hz, start);
    }
  }
  // Intervals between presents, leaving out the first `settle` frames.
  std::vector<std::int64_t> Intervals(std::size_t settle = 2) const {
    std::vector<std::int64_t> out;
    for (std::size_t i = settle + 1; i < presents.size(); ++i) out.push_back(presents[i] - presents[i - 1]);
    return out;
  }
};

TEST(FramePacer, PresentsOneFramePeriodApart) {
  struct Case {
    const char* name;
    int hz;  // as the display reports it; 0 when unknown
    bool vsync;
    std::int64_t work;    // ns of drawing per frame
    std::int64_t period;  // ns between presents
    bool sleeps;
    std::int64_t jitter = 0;  // ns more drawing on every other frame
  };
  const Case cases[] = {
      {"60 Hz, vsync holds presents", 60, true, 2'000'000, 16'666'666, false},
      {"60 Hz, presents come back at once", 60, false, 2'000'000, 16'666'666, true},
      {"refresh unknown: 60 Hz", 0, false, 500'000, 16'666'666, true},
      {"75 Hz stays 75", 75, false, 2'000'000, 13'333'333, true},
      {"144 Hz with vsync: every second refresh", 144, true, 2'000'000, 2 * 6'944'444, true},
      {"144 Hz without vsync", 144, false, 2'000'000, 2 * 6'944'444, true},
      {"240 Hz with vsync: every third refresh", 240, true, 1'000'000, 3 * 4'166'666, true},
      {"60 Hz, drawing times vary", 60, false, 1'000'000, 16'666'666, true, 9'000'000},
      {"144 Hz with vsync, drawing times vary", 144, true, 500'000, 2 * 6'944'444, true, 5'000'000},
  };
  for (const Case& c : cases) {
    SimulatedDisplay display;
    FramePacer pacer(display);
    display.Run(pacer, c.hz, c.vsync, 50, c.work, c.jitter);
    for (const std::int64_t interval : display.Intervals()) {
      // With vsync the display's own refresh is exact; the pacer's period is
      // whole nanoseconds, so allow a few.
      EXPECT_NEAR(interval, c.period, 3) << c.name;
    }
    EXPECT_EQ(display.sleeps > 0, c.sleeps) << c.name;
  }
}

TEST(FramePacer, AFrameThatRunsLongIsNotFollowedByABurst) {
  constexpr std::int64_t kPeriod = 16'666'666;  // ns at 60 Hz
  for (const std::int64_t stall : {20'000'000, 40'000'000, 100'000'000}) {
    SimulatedDisplay display;
    FramePacer pacer(display);
    display.Run(pacer, 60, false, 10, 1'000'000);
    display.Run(pacer, 60, false, 1, stall);
    const std::size_t longFrame = display.presents.size() - 1;
    display.Run(pacer, 60, false, 10, 1'000'000);
    // At most the one frame after it comes early, making up for it, and
    // never within half a refresh; then the pace is steady again.
    const std::int64_t next = display.presents[longFrame + 1] - display.presents[longFrame];
    EXPECT_GE(next, kPeriod / 2) << stall;
    for (std::size_t i = longFrame + 2; i < display.presents.size(); ++i)
      EXPECT_NEAR(display.presents[i] - display.presents[i - 1], kPeriod, 3) << stall << " frame " << i;
  }
}

TEST(FramePacer, AWakeThatComesLateMovesTheRhythmRatherThanCuttingTheNextFrameShort) {
  constexpr std::int64_t kPeriod = 16'666'666;  // ns at 60 Hz
  SimulatedDisplay display;
  FramePacer pacer(display);
  display.Run(pacer, 60, false, 10, 1'000'000);
  display.oversleepOnce = 6'000'000;
  display.Run(pacer, 60, false, 10, 1'000'000);
  int late = 0;
  for (const std::int64_t interval : display.Intervals()) {
    if (interval == kPeriod + 6'000'000) {
      ++late;
    } else {
      EXPECT_NEAR(interval, kPeriod, 3);
    }
  }
  EXPECT_EQ(late, 1);
}

TEST(FramePacer, OneSlowPresentDoesNotLeaveItBelievingInVsync) {
  constexpr std::int64_t kPeriod = 16'666'666;  // ns at 60 Hz
  SimulatedDisplay display;
  FramePacer pacer(display);
  display.Run(pacer, 60, false, 10, 1'000'000);
  display.slowPresentOnce = 12'000'000;  // looks like a present held to a refresh
  display.Run(pacer, 60, false, 20, 1'000'000);
  const std::vector<std::int64_t> intervals = display.Intervals(15);
  for (const std::int64_t interval : intervals) EXPECT_NEAR(interval, kPeriod, 3);
}

}  // namespace
