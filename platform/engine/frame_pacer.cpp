#include "platform/engine/frame_pacer.h"

#include <algorithm>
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

void RefreshCallbackPacer::Refresh(double nowMs) {
  if (last_ > 0) intervals_[count_++ % intervals_.size()] = nowMs - last_;
  last_ = nowMs;
}

int RefreshCallbackPacer::Hz() const {
  if (count_ < intervals_.size()) return 0;
  std::array<double, kSamples> sorted = intervals_;
  std::nth_element(sorted.begin(), sorted.begin() + kSamples / 2, sorted.end());
  const double median = sorted[kSamples / 2];
  return median > 0 ? static_cast<int>(1000.0 / median + 0.5) : 0;
}

bool RefreshCallbackPacer::FrameDue() {
  const auto k = static_cast<std::uint64_t>(RefreshesPerFrame(Hz()));
  return asked_++ % k == 0;
}

std::int64_t SteadyPaceClock::NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void SteadyPaceClock::SleepUntilNs(std::int64_t ns) {
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns)));
}

namespace {
struct Timing {
  std::int64_t refresh;  // ns between refreshes
  std::int64_t period;   // ns between frames
  int refreshes;         // refreshes a frame spans
};
Timing TimingOf(int refreshHz) {
  const int hz = refreshHz > 0 ? refreshHz : FramePacer::kFallbackRefreshHz;
  const int k = RefreshesPerFrame(hz);
  const std::int64_t refresh = kNsPerSecond / hz;
  return {refresh, refresh * k, k};
}
}  // namespace

void FramePacer::WaitToPresent(int refreshHz) {
  if (!started_) return;
  const Timing t = TimingOf(refreshHz);
  due_ = last_ + t.period;
  const std::int64_t now = clock_.NowNs();
  // Late: past the due time, or with vsync past the refresh it was due at.
  // The frame goes out at once and the rhythm starts afresh from it rather
  // than rushing the next frames to catch up.
  if (now > due_ + (vsync_ ? t.refresh / 2 : 0)) {
    due_ = now;
    return;
  }
  if (vsync_ && t.refreshes == 1) return;  // the present waits for its refresh
  const std::int64_t wake = vsync_ ? due_ - t.refresh / 2 : due_;
  if (now >= wake) return;
  clock_.SleepUntilNs(wake);
  // A busy system may wake us late: the rhythm moves with the late wake
  // rather than cutting the next frame short to catch up.
  const std::int64_t overslept = clock_.NowNs() - wake;
  if (overslept > t.refresh / 8) due_ += overslept;
}

void FramePacer::Presented(int refreshHz, std::int64_t presentStartNs) {
  const Timing t = TimingOf(refreshHz);
  const std::int64_t now = clock_.NowNs();
  // Whether vsync holds presents, judged on two signs that a slow present
  // does not fake: a present that waited half a refresh or more was held;
  // one that came back well before the refresh it was due at was not.
  if (now - presentStartNs >= t.refresh / 2) {
    vsync_ = true;
  } else if (started_ && vsync_ && now < due_ - t.refresh / 4) {
    vsync_ = false;
  }
  if (!started_) {
    started_ = true;
    last_ = now;
    return;
  }
  // Held to a refresh, the present's own time is the rhythm, so a display
  // slightly off its nominal rate never drifts away; otherwise the due time
  // is, so no drift builds up from the time presents take.
  last_ = vsync_ && now >= due_ - t.refresh / 2 ? now : due_;
}
