#include "platform/frame_pacer.h"

#include <chrono>
#include <thread>

namespace {
constexpr int kMaxFrameHz = 85;  // the fastest frame rate the per-frame motion is allowed
constexpr std::int64_t kNsPerSecond = 1'000'000'000;
}  // namespace

int RefreshesPerFrame(int refreshHz) {
  if (refreshHz <= kMaxFrameHz) return 1;
  return (refreshHz + kMaxFrameHz - 1) / kMaxFrameHz;
}

std::int64_t SteadyPaceClock::NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyPaceClock::SleepUntilNs(std::int64_t ns) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns)));
}

void FramePacer::Presented(int refreshHz, std::int64_t presentStartNs) {
  const int hz = refreshHz > 0 ? refreshHz : kFallbackRefreshHz;
  const std::int64_t refresh = kNsPerSecond / hz;
  const std::int64_t period = refresh * RefreshesPerFrame(hz);
  const std::int64_t now = clock_.NowNs();
  // Whether vsync holds presents, judged on two signs that a slow present
  // does not fake: a present that waited half a refresh or more was held;
  // one aimed at a refresh (woken half a refresh early) that came back well
  // before it was not.
  if (now - presentStartNs >= refresh / 2) {
    vsync_ = true;
  } else if (aimed_ && now < last_ - refresh / 4) {
    vsync_ = false;
  }
  aimed_ = false;
  if (!started_) {
    started_ = true;
    last_ = now;
    return;
  }
  std::int64_t due = last_ + period;
  // Late: past the due time, or with vsync past the refresh it was due at.
  if (now > due + (vsync_ ? refresh / 2 : 0)) {
    // The rhythm starts afresh from this present rather than rushing the
    // next frames to catch up.
    due = now + period;
  } else if (vsync_ && now >= due - refresh / 2) {
    // Vsync held the present to the refresh it was due at: its time is the
    // rhythm, so a display slightly off its nominal rate never drifts away.
    last_ = now;
    return;
  }
  // Nothing held the present back for the whole frame: wait out the rest,
  // counting from the due time so no drift builds up. With vsync, wake half
  // a refresh early, so the present waits for exactly the refresh it is due
  // at; without, the present goes out when it is due.
  aimed_ = vsync_;
  const std::int64_t wake = vsync_ ? due - refresh / 2 : due;
  clock_.SleepUntilNs(wake);
  // A busy system may wake us late: the rhythm moves with the late wake
  // rather than cutting the next frame short to catch up.
  const std::int64_t overslept = clock_.NowNs() - wake;
  last_ = overslept > refresh / 8 ? due + overslept : due;
}
